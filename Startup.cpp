#include "Startup.h"

#include "Frontend.h"
#include "platform/widgets/TApplication.h"
#include "platform/widgets/TLResourceList.h"
#include "resources/EmbeddedResources.h"

void StartFrontend()
{
    Application->Title = "Vornu GUI";
    // Before Initialize, which loads the application's icon from it.
    Resources.Add("MAINICON", "ICO", MainIconPieces);
    Application->Initialize();
    Application->CreateForm(FormMain);
}

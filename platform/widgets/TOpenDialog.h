#pragma once

#include <string>

#include "platform/widgets/TComponent.h"

// The file-open dialog. Execute shows a modal chooser, built anew for each
// run; FileName is the chosen file's path as the file system names it
// (bytes, not necessarily UTF-8), with the links of its last part resolved.
class TOpenDialog : public TComponent {
public:
    using TComponent::TComponent;
    static constexpr std::string_view kClassName = "TOpenDialog";
    std::string_view ClassName() const noexcept override { return kClassName; }

    std::string Title = "Open existing file";
    std::string FileName;
    std::string InitialDir;

    // True when the user confirmed a file; FileName and InitialDir are then
    // the new choice. Otherwise nothing changes. The process's current
    // directory is the same on return, on every path.
    bool Execute();
};

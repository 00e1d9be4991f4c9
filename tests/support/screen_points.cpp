// Prints the points the end-to-end tests click, one "name x y" a line, for
// tools/screenshot.sh: the script clicks where the tests do.

#include <cstdio>
#include <string>

#include "MainWindowReference.h"

namespace {

void Print(const std::string& name, Point point)
{
    std::printf("%s %d %d\n", name.c_str(), point.x, point.y);
}

} // namespace

int main()
{
    using namespace mainwindow;
    Print("Title", kTitle);
    Print("Author", kAuthor);
    Print("Publisher", kPublisher);
    Print("Subject", kSubject);
    Print("CheckBox1", kCheckBox1);
    Print("CheckBox2", kCheckBox2);
    Print("CheckBox3", kCheckBox3);
    Print("Open", kOpen);
    Print("Convert", kConvert);
    Print("Memo", kMemo);
    Print("CategoryRow0", CategoryRow(0));
    for (int item = 0; item < static_cast<int>(kModes.size()); ++item)
        Print("ModeItem" + std::to_string(item), ModeItem(item));
    return 0;
}

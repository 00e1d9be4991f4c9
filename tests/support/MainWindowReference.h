#pragma once

// The main window as resources/FormMain.layout stores it, written out once
// for every test that checks or drives it: a changed layout is edited here.
// Header only and plain data, so the benchmarks and tools can use it too.

#include <array>
#include <stdexcept>
#include <string_view>

namespace mainwindow {

struct WindowSettings {
    std::string_view Caption;
    int Left, Top, ClientWidth, ClientHeight;
};

inline constexpr WindowSettings kWindow{"Vornu", 251, 149, 681, 350};

// A control's stored place and settings. An auto-sized control takes the
// size its content asks for; the stored width and height then only record
// what the designer saw.
struct ControlPlace {
    std::string_view Name;
    int Left, Top, Width, Height;
    bool AutoSize;
    int TabOrder; // -1: takes no focus
    std::string_view Caption;
};

// In creation order.
inline constexpr std::array kControls = {
    ControlPlace{"Label3", 8, 8, 26, 24, true, -1, "Title"},
    ControlPlace{"Label4", 8, 54, 39, 24, true, -1, "Author"},
    ControlPlace{"Label5", 216, 56, 55, 24, true, -1, "Publisher"},
    ControlPlace{"Label6", 8, 104, 53, 24, true, -1, "Category"},
    ControlPlace{"Label7", 216, 104, 45, 24, true, -1, "Subject"},
    ControlPlace{"Label1", 368, 6, 84, 24, true, -1, "Vornu Output"},
    ControlPlace{"FileLoaded", 12, 328, 500, 14, false, -1, ""},
    ControlPlace{"Title", 8, 24, 352, 21, false, 0, ""},
    ControlPlace{"Author", 8, 72, 200, 21, false, 1, ""},
    ControlPlace{"Publisher", 216, 72, 144, 21, false, 2, ""},
    ControlPlace{"CategoryList", 8, 120, 200, 193, false, 3, ""},
    ControlPlace{"Subject", 216, 120, 144, 21, false, 4, ""},
    ControlPlace{"CheckBox1", 216, 152, 151, 25, true, 5, "White Space Cropping"},
    ControlPlace{"RadioGroup1", 216, 208, 144, 105, false, 6, "Mode Of Operation"},
    ControlPlace{"CheckBox2", 216, 168, 97, 25, true, 7, "Ignore Errors"},
    ControlPlace{"CheckBox3", 216, 184, 137, 25, true, 8, "Reverse Landscape"},
    ControlPlace{"Convert", 597, 320, 75, 25, false, 9, "Convert"},
    ControlPlace{"OutputMemo", 368, 24, 304, 288, false, 10, ""},
    ControlPlace{"Button1", 520, 320, 75, 25, false, 11, "Open"},
};

constexpr const ControlPlace& Place(std::string_view name)
{
    for (const ControlPlace& control : kControls)
        if (control.Name == name)
            return control;
    throw std::out_of_range("no control of that name in the layout");
}

// The items of CategoryList, byte for byte, in their stored order.
inline constexpr std::array<std::string_view, 32> kCategories = {
    "Literature and Fiction",
    "Romance",
    "Computers and Internet",
    "Poetry",
    "Professional and Technical",
    "Science Fiction and Fantasy",
    "Animals",
    "Art and Architecture",
    "Biographies and Memoirs",
    "Business and Finance",
    "Children's Books",
    "Cooking, Food and Wine",
    "Disability-Related",
    "Entertainment",
    "Health, Mind and Body",
    "History",
    "Home and Garden",
    "Horror",
    "Military",
    "Mystery and Thrillers",
    "Nonfiction",
    "Outdoors and Nature",
    "Parenting and Family",
    "Reference",
    "Religion and Spirituality",
    "Science",
    "Self-Help",
    "Sports",
    "Teens",
    "Textbooks and Educational Materials",
    "Travel",
    "Westerns",
};

// The items FormCreate gives RadioGroup1, top to bottom.
inline constexpr std::array<std::string_view, 4> kModes = {"Fit 2xWidth", "Fit 2xHeight", "Fit Width", "Fit Height"};

} // namespace mainwindow

// Where the end-to-end tests and tools/screenshot.sh click: points inside
// the controls, in client coordinates of the window that holds them. The
// main window's come from the places above; the rows of the list, the mode
// items, the tick boxes and the error box's buttons follow the toolkit's
// default theme, which the test X server always has.
struct Point {
    int x = 0, y = 0;
};

namespace mainwindow {

constexpr Point Centre(const ControlPlace& control)
{
    return {control.Left + control.Width / 2, control.Top + control.Height / 2};
}

// The three check boxes overlap in the layout; this point lies on a box's
// tick, where neither of the others reaches.
constexpr Point TickBox(const ControlPlace& box)
{
    return {box.Left + 9, box.Top + 10};
}

constexpr Point kTitle = Centre(Place("Title"));
constexpr Point kAuthor = Centre(Place("Author"));
constexpr Point kPublisher = Centre(Place("Publisher"));
constexpr Point kSubject = Centre(Place("Subject"));
constexpr Point kCheckBox1 = TickBox(Place("CheckBox1"));
constexpr Point kCheckBox2 = TickBox(Place("CheckBox2"));
constexpr Point kCheckBox3 = TickBox(Place("CheckBox3"));
constexpr Point kOpen = Centre(Place("Button1"));
constexpr Point kConvert = Centre(Place("Convert"));
constexpr Point kMemo = Centre(Place("OutputMemo"));

// The visible rows of CategoryList: 25 pixels each, below the list's frame.
constexpr Point CategoryRow(int row)
{
    return {Centre(Place("CategoryList")).x, Place("CategoryList").Top + 14 + 25 * row};
}

// The items of RadioGroup1, top to bottom, below the group's caption.
constexpr Point ModeItem(int index)
{
    return {Place("RadioGroup1").Left + 24, Place("RadioGroup1").Top + 32 + 18 * index};
}

} // namespace mainwindow

namespace errorbox {
constexpr Point kMessage{120, 20}; // on the first line of its selectable text
// Its buttons sit in the bottom right corner, OK then Cancel, each at least
// 85 pixels wide: these points are counted from that corner.
constexpr Point kOkFromCorner{150, 25};
constexpr Point kCancelFromCorner{50, 25};
} // namespace errorbox

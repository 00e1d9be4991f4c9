#pragma once

// Where the tests click: points inside the controls, in client coordinates
// of the window that holds them. The main window's come from its layout; the
// rows of the list, the mode items and the error box's buttons follow the
// toolkit's default theme, which the test X server always has.
struct Point {
    int x = 0, y = 0;
};

namespace mainwindow {
constexpr Point kTitle{180, 34};     // Title at 8,24, 352 x 21
constexpr Point kAuthor{100, 82};    // Author at 8,72, 200 x 21
constexpr Point kPublisher{288, 82}; // Publisher at 216,72, 144 x 21
constexpr Point kSubject{288, 130};  // Subject at 216,120, 144 x 21
// The three check boxes overlap in the layout; these points lie on each
// one's tick box, where none of the others reaches.
constexpr Point kCheckBox1{225, 161};
constexpr Point kCheckBox2{225, 178};
constexpr Point kCheckBox3{225, 194};
constexpr Point kOpen{557, 332};    // Button1 at 520,320, 75 x 25
constexpr Point kConvert{634, 332}; // Convert at 597,320, 75 x 25
constexpr Point kMemo{520, 150};    // OutputMemo at 368,24, 304 x 288
// Visible rows of CategoryList (at 8,120), 25 pixels each.
constexpr Point CategoryRow(int row)
{
    return {60, 134 + 25 * row};
}
// The items of RadioGroup1 (at 216,208), top to bottom.
constexpr Point ModeItem(int index)
{
    return {240, 240 + 18 * index};
}
} // namespace mainwindow

namespace errorbox {
constexpr Point kMessage{120, 20}; // on the first line of its selectable text
// Its buttons sit in the bottom right corner, OK then Cancel, each at least
// 85 pixels wide: these points are counted from that corner.
constexpr Point kOkFromCorner{150, 25};
constexpr Point kCancelFromCorner{50, 25};
} // namespace errorbox

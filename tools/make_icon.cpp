// Build-time icon generator: draws the application icon (an open book with a
// "convert" arrow badge) at each size it ships in and writes one ICO file.
//
//   make_icon OUTPUT.ico
//
// The output is committed in resources/; this tool exists so that the picture
// can be changed and remade. It must give the same bytes on every machine, so
// all geometry is integer fixed point: no floating point, no time, no locale.
//
// Drawing model: the picture lives in a 128 x 128 design square, in units of
// 1/256 (so the square is 0..32768). Each shape reports, for one horizontal
// line of sample points, the spans it covers; every pixel is the box-filtered
// average of 16 x 16 samples, which gives the soft alpha edges.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Fixed = std::int64_t;

constexpr Fixed kScale = 256;           // fixed-point units per design unit
constexpr Fixed kDesign = 128 * kScale; // the design square's side
constexpr int kSamples = 16;            // samples per pixel along each axis

constexpr Fixed U(int designUnits)
{
    return designUnits * kScale;
}
// Tenths of a design unit, for the few places that need finer placement.
constexpr Fixed T(int tenths)
{
    return tenths * kScale / 10;
}

struct Point {
    Fixed X;
    Fixed Y;
};

struct Rgba {
    int R, G, B, A; // straight alpha, each 0..255
};

constexpr Rgba Hex(std::uint32_t rgb, int alpha = 255)
{
    return {int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF), alpha};
}

// Integer linear interpolation of colours; t runs 0..den.
Rgba Mix(Rgba a, Rgba b, Fixed t, Fixed den)
{
    t = std::clamp<Fixed>(t, 0, den);
    auto lerp = [&](int x, int y) { return int((x * (den - t) + y * t + den / 2) / den); };
    return {lerp(a.R, b.R), lerp(a.G, b.G), lerp(a.B, b.B), lerp(a.A, b.A)};
}

Fixed FloorDiv(Fixed a, Fixed b)
{
    Fixed q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

Fixed ISqrt(Fixed v)
{
    if (v <= 0)
        return 0;
    Fixed r = 0;
    Fixed bit = Fixed(1) << 62;
    while (bit > v)
        bit >>= 2;
    while (bit != 0) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
        bit >>= 2;
    }
    return r;
}

struct Span {
    Fixed From; // first covered x
    Fixed To;   // first x past the span
};

class Shape {
public:
    virtual ~Shape() = default;
    // Appends the spans this shape covers on the horizontal line at y.
    virtual void SpansAt(Fixed y, std::vector<Span>& out) const = 0;
};

// A filled polygon, non-zero winding rule.
class Polygon : public Shape {
public:
    explicit Polygon(std::vector<Point> points) : Points(std::move(points)) {}

    void SpansAt(Fixed y, std::vector<Span>& out) const override
    {
        struct Crossing {
            Fixed X;
            int Dir;
            bool operator<(const Crossing& o) const { return X != o.X ? X < o.X : Dir < o.Dir; }
        };
        std::vector<Crossing> crossings;
        const std::size_t n = Points.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Point a = Points[i];
            const Point b = Points[(i + 1) % n];
            if (a.Y == b.Y)
                continue;
            // Half-open in y so a line through a vertex counts it once.
            const bool down = a.Y < b.Y;
            const Point lo = down ? a : b;
            const Point hi = down ? b : a;
            if (y < lo.Y || y >= hi.Y)
                continue;
            const Fixed x = lo.X + FloorDiv((y - lo.Y) * (hi.X - lo.X), hi.Y - lo.Y);
            crossings.push_back({x, down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        Fixed start = 0;
        for (const Crossing& c : crossings) {
            const int before = winding;
            winding += c.Dir;
            if (before == 0 && winding != 0)
                start = c.X;
            else if (before != 0 && winding == 0 && c.X > start)
                out.push_back({start, c.X});
        }
    }

private:
    std::vector<Point> Points;
};

// A filled axis-aligned ellipse (a circle when both radii agree).
class Ellipse : public Shape {
public:
    Ellipse(Point centre, Fixed rx, Fixed ry) : Centre(centre), Rx(rx), Ry(ry) {}

    void SpansAt(Fixed y, std::vector<Span>& out) const override
    {
        const Fixed dy = y - Centre.Y;
        if (dy <= -Ry || dy >= Ry)
            return;
        // dx^2 / rx^2 + dy^2 / ry^2 <= 1, solved for dx without overflow:
        // radii stay below 2^15, so every product stays below 2^62.
        const Fixed halfWidth = ISqrt(Rx * Rx / Ry * (Ry * Ry - dy * dy) / Ry);
        out.push_back({Centre.X - halfWidth, Centre.X + halfWidth + 1});
    }

    Point Centre;
    Fixed Rx;
    Fixed Ry;
};

// Colour of a shape at a sample point.
using Paint = std::function<Rgba(Fixed x, Fixed y)>;

Paint Solid(Rgba colour)
{
    return [colour](Fixed, Fixed) { return colour; };
}

// Vertical gradient from `top` at y0 to `bottom` at y1.
Paint Vertical(Rgba top, Rgba bottom, Fixed y0, Fixed y1)
{
    return [=](Fixed, Fixed y) { return Mix(top, bottom, y - y0, y1 - y0); };
}

struct Layer {
    std::unique_ptr<Shape> Outline;
    Paint Fill;
};

// A quadratic Bezier curve flattened into points, endpoints included.
std::vector<Point> Curve(Point from, Point control, Point to, int segments = 32)
{
    std::vector<Point> points;
    const Fixed n = segments;
    const Fixed den = n * n;
    for (Fixed i = 0; i <= n; ++i) {
        const Fixed a = (n - i) * (n - i);
        const Fixed b = 2 * i * (n - i);
        const Fixed c = i * i;
        points.push_back({(from.X * a + control.X * b + to.X * c + den / 2) / den,
                          (from.Y * a + control.Y * b + to.Y * c + den / 2) / den});
    }
    return points;
}

void Append(std::vector<Point>& to, const std::vector<Point>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

Point Mirror(Point p)
{
    return {kDesign - p.X, p.Y};
}

std::vector<Point> Mirrored(std::vector<Point> points)
{
    for (Point& p : points)
        p = Mirror(p);
    return points;
}

std::vector<Point> Reversed(std::vector<Point> points)
{
    std::reverse(points.begin(), points.end());
    return points;
}

// How much detail a size can carry: small icons drop text and shadow and
// get thicker lines and a larger badge, so that they still read; at the
// smallest sizes the main edges also sit on whole pixels, which keeps them
// crisp instead of smeared over two.
struct Detail {
    int Side;
    Fixed Pixel;   // one pixel of this size in design units
    bool Snap;     // put the main edges on pixel boundaries
    Fixed Stroke;  // outline width
    int TextLines; // lines of text per page
    Fixed LineSpacing;
    Fixed LineThickness;
    bool Shadow;
    bool PageStack; // the edges of the pages beneath
    Point BadgeCentre;
    Fixed BadgeRadius;
    Fixed BadgeRim;
    std::vector<Point> Arrow; // relative to the badge's centre

    // A design coordinate, moved to the nearest pixel boundary when snapping.
    Fixed At(Fixed v) const
    {
        if (!Snap)
            return v;
        return (v * Side + kDesign / 2) / kDesign * kDesign / Side;
    }
};

// Small sizes place the badge and its arrow in tenths of a pixel, so that
// the arrow's shaft and head cover whole pixel rows.
struct PixelBadge {
    int Side;
    int Centre, Radius, Rim, ShaftLeft, ShaftHalf, HeadBase, HeadHalf, Tip;
};
// At 16 pixels a rim would leave too little disc for the arrow.
constexpr std::array<PixelBadge, 2> kPixelBadges{{
    {16, 115, 45, 0, -35, 5, 5, 25, 35},
    {24, 165, 65, 10, -45, 15, -5, 35, 50},
}};

std::vector<Point> ArrowPoints(Fixed shaftLeft, Fixed shaftHalf, Fixed headBase, Fixed headHalf, Fixed tip)
{
    return {{shaftLeft, -shaftHalf}, {headBase, -shaftHalf}, {headBase, -headHalf}, {tip, 0},
            {headBase, headHalf},    {headBase, shaftHalf},  {shaftLeft, shaftHalf}};
}

Detail DetailFor(int side)
{
    Detail d;
    d.Side = side;
    d.Pixel = kDesign / side;
    d.Snap = side <= 32;
    d.Stroke = std::max<Fixed>(U(3), d.Pixel);
    d.Shadow = side >= 32;
    d.PageStack = side >= 48;
    if (side >= 64) {
        d.TextLines = 7;
        d.LineSpacing = U(8);
        d.LineThickness = T(30);
    } else if (side >= 48) {
        d.TextLines = 5;
        d.LineSpacing = U(11);
        d.LineThickness = U(4);
    } else if (side >= 32) {
        d.TextLines = 3;
        d.LineSpacing = U(16);
        d.LineThickness = d.Pixel;
    } else {
        d.TextLines = 0;
        d.LineSpacing = 0;
        d.LineThickness = 0;
    }

    const auto pixelBadge =
        std::find_if(kPixelBadges.begin(), kPixelBadges.end(), [side](const PixelBadge& b) { return b.Side == side; });
    if (pixelBadge != kPixelBadges.end()) {
        auto px = [side](int tenths) { return Fixed(tenths) * kDesign / (10 * Fixed(side)); };
        const PixelBadge& b = *pixelBadge;
        d.BadgeCentre = {px(b.Centre), px(b.Centre)};
        d.BadgeRadius = px(b.Radius);
        d.BadgeRim = px(b.Rim);
        d.Arrow = ArrowPoints(px(b.ShaftLeft), px(b.ShaftHalf), px(b.HeadBase), px(b.HeadHalf), px(b.Tip));
    } else {
        constexpr Fixed r = U(30);
        auto of = [](int permille) { return r * permille / 1000; };
        d.BadgeCentre = {U(95), U(95)};
        d.BadgeRadius = r;
        d.BadgeRim = std::max<Fixed>(U(3), d.Pixel);
        d.Arrow = ArrowPoints(of(-560), of(170), of(40), of(440), of(600));
    }
    return d;
}

// The left page's edges as curves from the outer edge to the spine.
struct PageEdges {
    Fixed OuterX;
    Fixed SpineX;
    Point TopOuter, TopControl, TopSpine;
    Point BottomOuter, BottomControl, BottomSpine;

    // The top edge's y at x, exact for a curve whose control point lies
    // midway in x (the curve is then a parabola in x).
    Fixed TopAt(Fixed x) const
    {
        const Fixed w = TopSpine.X - TopOuter.X;
        const Fixed u = x - TopOuter.X;
        return (TopOuter.Y * (w - u) * (w - u) + 2 * TopControl.Y * u * (w - u) + TopSpine.Y * u * u) / (w * w);
    }
};

// The page inset by `inset` from the outline all round but at the spine,
// where it keeps `spineGap` clear.
PageEdges LeftPage(const Detail& d, Fixed inset, Fixed spineGap)
{
    PageEdges e;
    e.OuterX = d.At(U(12)) + inset;
    e.SpineX = U(64) - spineGap;
    const Fixed mid = (e.OuterX + e.SpineX) / 2;
    e.TopOuter = {e.OuterX, d.At(U(26)) + inset};
    e.TopControl = {mid, U(15) + inset};
    e.TopSpine = {e.SpineX, d.At(U(33)) + inset};
    e.BottomOuter = {e.OuterX, d.At(U(94)) - inset};
    e.BottomControl = {mid, U(88) - inset};
    e.BottomSpine = {e.SpineX, d.At(U(101)) - inset};
    return e;
}

std::vector<Point> PageOutline(const PageEdges& e)
{
    std::vector<Point> points = Curve(e.TopOuter, e.TopControl, e.TopSpine);
    Append(points, Curve(e.BottomSpine, e.BottomControl, e.BottomOuter));
    return points;
}

// Both pages as one outline, left top edge round to left bottom edge.
std::vector<Point> SpreadOutline(const PageEdges& e)
{
    std::vector<Point> top = Curve(e.TopOuter, e.TopControl, e.TopSpine);
    std::vector<Point> bottom = Curve(e.BottomOuter, e.BottomControl, e.BottomSpine);
    std::vector<Point> points = top;
    Append(points, Reversed(Mirrored(top)));
    Append(points, Mirrored(bottom));
    Append(points, Reversed(bottom));
    return points;
}

// A band of text following the top edge's curve, on the left page.
std::vector<Point> TextLine(const PageEdges& e, Fixed x0, Fixed x1, Fixed below, Fixed thickness)
{
    std::vector<Point> top;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const Fixed x = x0 + (x1 - x0) * i / steps;
        top.push_back({x, e.TopAt(x) + below});
    }
    std::vector<Point> points = top;
    for (int i = steps; i >= 0; --i)
        points.push_back({top[i].X, top[i].Y + thickness});
    return points;
}

const Rgba kInk = Hex(0x1C2F52);
const Rgba kCoverTop = Hex(0x2F6BB8);
const Rgba kCoverBottom = Hex(0x1A3F78);
const Rgba kPaper = Hex(0xFFFFFF);
const Rgba kPaperFold = Hex(0xCCD6E4);
const Rgba kStackPaper = Hex(0xE2E8F0);
const Rgba kText = Hex(0x8C9BB0);
const Rgba kBadgeTop = Hex(0xFFB040);
const Rgba kBadgeBottom = Hex(0xE65A14);
const Rgba kRimColour = Hex(0xFFFFFF);
const Rgba kArrowColour = Hex(0xFFFFFF);

std::vector<Layer> Scene(int side)
{
    const Detail d = DetailFor(side);
    std::vector<Layer> layers;
    auto add = [&](std::unique_ptr<Shape> shape, Paint paint) {
        layers.push_back({std::move(shape), std::move(paint)});
    };

    if (d.Shadow) {
        // A soft shadow that fades out towards its rim.
        auto shadow = std::make_unique<Ellipse>(Point{U(64), U(110)}, U(60), U(9));
        const Ellipse geometry = *shadow;
        add(std::move(shadow), [geometry](Fixed x, Fixed y) {
            const Fixed dx = (x - geometry.Centre.X) * 256 / geometry.Rx;
            const Fixed dy = (y - geometry.Centre.Y) * 256 / geometry.Ry;
            const Fixed q = std::min<Fixed>(dx * dx + dy * dy, 65536);
            const Fixed fade = 65536 - q;
            return Rgba{0, 0, 0, int(70 * fade / 65536 * fade / 65536)};
        });
    }

    // The cover, showing at the sides and beneath the pages.
    {
        const Point outerTop{d.At(U(5)), d.At(U(31))};
        const Point outerBottom{d.At(U(5)), d.At(U(101))};
        const std::vector<Point> bottom = Curve(outerBottom, {U(34), U(96)}, {U(64), d.At(U(109))});
        std::vector<Point> points{outerTop};
        Append(points, bottom);
        Append(points, Reversed(Mirrored(bottom)));
        points.push_back(Mirror(outerTop));
        points.push_back({U(64), U(44)});
        add(std::make_unique<Polygon>(points), Vertical(kCoverTop, kCoverBottom, U(30), U(110)));
    }

    const PageEdges outer = LeftPage(d, 0, 0);
    if (d.PageStack) {
        // The pages beneath the open spread, peeking out below it.
        PageEdges stack = outer;
        stack.BottomOuter.Y += U(4);
        stack.BottomControl.Y += U(4);
        stack.BottomSpine.Y += U(5);
        add(std::make_unique<Polygon>(SpreadOutline(stack)), Solid(kInk));
        PageEdges stackFill = stack;
        const Fixed rim = d.Stroke * 2 / 3;
        stackFill.TopOuter.X += rim;
        stackFill.BottomOuter.X += rim;
        stackFill.BottomOuter.Y -= rim;
        stackFill.BottomControl.Y -= rim;
        stackFill.BottomSpine.Y -= rim;
        add(std::make_unique<Polygon>(SpreadOutline(stackFill)), Solid(kStackPaper));
    }
    add(std::make_unique<Polygon>(SpreadOutline(outer)), Solid(kInk));

    // Snapped sizes keep the whole fold line on one side of the middle, so it
    // covers one column of pixels rather than two half-tone ones.
    const PageEdges page = LeftPage(d, d.Stroke, d.Snap ? d.Stroke : d.Stroke / 2);
    const PageEdges rightPage = LeftPage(d, d.Stroke, d.Snap ? 0 : d.Stroke / 2);
    // kPaper darkens towards the fold, which gives the spread its depth.
    const Fixed foldWidth = U(16);
    Paint leftPaper = [=](Fixed x, Fixed) { return Mix(kPaperFold, kPaper, U(64) - x, foldWidth); };
    Paint rightPaper = [=](Fixed x, Fixed) { return Mix(kPaperFold, kPaper, x - U(64), foldWidth); };
    add(std::make_unique<Polygon>(PageOutline(page)), leftPaper);
    add(std::make_unique<Polygon>(Mirrored(PageOutline(rightPage))), rightPaper);

    for (int i = 0; i < d.TextLines; ++i) {
        const Fixed below = U(9) + d.Stroke + i * d.LineSpacing;
        const Fixed x0 = U(20);
        // Every third line ends a paragraph early.
        const Fixed x1 = (i % 3 == 2) ? U(44) : U(56);
        const std::vector<Point> line = TextLine(page, x0, x1, below, d.LineThickness);
        add(std::make_unique<Polygon>(line), Solid(kText));
        add(std::make_unique<Polygon>(Mirrored(line)), Solid(kText));
    }

    // The badge: a white-rimmed orange disc with an arrow pointing right.
    const Point c = d.BadgeCentre;
    const Fixed r = d.BadgeRadius;
    add(std::make_unique<Ellipse>(c, r, r), Solid(kRimColour));
    const Fixed inner = r - d.BadgeRim;
    add(std::make_unique<Ellipse>(c, inner, inner), Vertical(kBadgeTop, kBadgeBottom, c.Y - inner, c.Y + inner));
    std::vector<Point> arrow = d.Arrow;
    for (Point& p : arrow)
        p = {c.X + p.X, c.Y + p.Y};
    add(std::make_unique<Polygon>(arrow), Solid(kArrowColour));
    return layers;
}

// Renders one image, top row first, as straight-alpha RGBA.
std::vector<Rgba> Render(int side)
{
    const std::vector<Layer> layers = Scene(side);
    const int count = side * kSamples;
    // Sample points sit in the middle of their cells.
    std::vector<Fixed> position(count);
    for (int i = 0; i < count; ++i)
        position[i] = (Fixed(2 * i + 1) * kDesign) / (Fixed(2) * count);

    // Premultiplied per sample (colour * alpha, alpha) while compositing;
    // summed per pixel to box-filter.
    struct Premultiplied {
        std::uint32_t R, G, B, A;
    };
    std::vector<Premultiplied> row(count);
    std::vector<Premultiplied> sums(std::size_t(side) * side);
    std::vector<Span> spans;

    for (int sy = 0; sy < count; ++sy) {
        const Fixed y = position[sy];
        std::fill(row.begin(), row.end(), Premultiplied{0, 0, 0, 0});
        for (const Layer& layer : layers) {
            spans.clear();
            layer.Outline->SpansAt(y, spans);
            for (const Span& s : spans) {
                auto first = std::lower_bound(position.begin(), position.end(), s.From);
                auto last = std::lower_bound(position.begin(), position.end(), s.To);
                for (auto it = first; it != last; ++it) {
                    const std::size_t sx = std::size_t(it - position.begin());
                    const Rgba src = layer.Fill(*it, y);
                    Premultiplied& dst = row[sx];
                    const std::uint32_t a = std::uint32_t(src.A);
                    const std::uint32_t keep = 255 - a;
                    auto over = [&](std::uint32_t colour, std::uint32_t below) {
                        return colour * a + (below * keep + 127) / 255;
                    };
                    dst.R = over(std::uint32_t(src.R), dst.R);
                    dst.G = over(std::uint32_t(src.G), dst.G);
                    dst.B = over(std::uint32_t(src.B), dst.B);
                    dst.A = a + (dst.A * keep + 127) / 255;
                }
            }
        }
        Premultiplied* out = &sums[std::size_t(sy / kSamples) * side];
        for (int sx = 0; sx < count; ++sx) {
            Premultiplied& p = out[sx / kSamples];
            p.R += row[sx].R;
            p.G += row[sx].G;
            p.B += row[sx].B;
            p.A += row[sx].A;
        }
    }

    std::vector<Rgba> pixels(sums.size());
    const std::uint32_t perPixel = kSamples * kSamples;
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const Premultiplied& s = sums[i];
        const int alpha = int((s.A + perPixel / 2) / perPixel);
        if (alpha == 0) {
            pixels[i] = {0, 0, 0, 0};
            continue;
        }
        auto colour = [&](std::uint32_t sum) { return int((sum + s.A / 2) / s.A); };
        pixels[i] = {colour(s.R), colour(s.G), colour(s.B), alpha};
    }
    return pixels;
}

void Put16(std::string& out, unsigned v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

std::uint32_t MaskStride(int side)
{
    return 4 * std::uint32_t((side + 31) / 32);
}

std::uint32_t ImageBytes(int side)
{
    const auto n = std::uint32_t(side);
    return 40 + 4 * n * n + n * MaskStride(side);
}

// One image as ICO files store it: the 40-byte bitmap information header,
// the colour rows bottom first as B,G,R,A, then the AND mask (1 = transparent).
std::string EncodeImage(int side, const std::vector<Rgba>& pixels)
{
    std::string out;
    Put32(out, 40);
    Put32(out, std::uint32_t(side));
    Put32(out, std::uint32_t(2 * side)); // colour and mask rows together
    Put16(out, 1);
    Put16(out, 32);
    for (int i = 0; i < 6; ++i) // compression, image size, resolutions, colours
        Put32(out, 0);
    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; ++x) {
            const Rgba& p = pixels[std::size_t(y) * side + x];
            out.push_back(char(p.B));
            out.push_back(char(p.G));
            out.push_back(char(p.R));
            out.push_back(char(p.A));
        }
    }
    for (int y = side - 1; y >= 0; --y) {
        std::string bits(MaskStride(side), '\0');
        for (int x = 0; x < side; ++x) {
            if (pixels[std::size_t(y) * side + x].A == 0)
                bits[std::size_t(x / 8)] = char(bits[std::size_t(x / 8)] | (0x80 >> (x % 8)));
        }
        out += bits;
    }
    return out;
}

std::string MakeIcon()
{
    const std::array<int, 8> sides{128, 96, 72, 64, 48, 32, 24, 16};
    std::string out;
    Put16(out, 0); // reserved
    Put16(out, 1); // icon
    Put16(out, sides.size());
    std::uint32_t offset = 6 + 16 * std::uint32_t(sides.size());
    for (int side : sides) {
        out.push_back(char(side));
        out.push_back(char(side));
        out.push_back(0); // no palette
        out.push_back(0); // reserved
        Put16(out, 1);    // planes
        Put16(out, 32);   // bits per pixel
        Put32(out, ImageBytes(side));
        Put32(out, offset);
        offset += ImageBytes(side);
    }
    for (int side : sides) {
        const std::string image = EncodeImage(side, Render(side));
        if (image.size() != ImageBytes(side))
            throw std::logic_error("image of side " + std::to_string(side) + " has the wrong size");
        out += image;
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_icon OUTPUT.ico\n";
        return 2;
    }
    try {
        const std::string icon = MakeIcon();
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out.write(icon.data(), std::streamsize(icon.size()));
        out.close();
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "make_icon: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

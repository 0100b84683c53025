// The icon as SVG text, for icon themes that scale it to any size. It follows the painted icon's
// layout and takes its gradients from the same shading the painted icon uses: the paddle's and
// the ball's colours are sampled from their lighting, the glows from their gaussian falloff.
// It keeps to gradients, paths and opacity (no filters, masks or clipping), so that the plainer
// SVG renderers icon themes use draw it as well; what the painted icon adds as light is laid
// over here, a little dimmer where the painted light piles up.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "art/icon_layout.h"
#include "art/pictures.h"
#include "art/solids.h"

namespace tarvolin::art {

namespace {

using namespace icon;

// A number as short as it can be written at a thousandth's precision.
std::string Num(double v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    std::string s(buf, res.ptr);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string Pt(QPointF p) {
    return Num(p.x()) + "," + Num(p.y());
}

Rgb FromQColor(const QColor& c) {
    return Rgb255(c.red(), c.green(), c.blue());
}

std::string Hex(Rgb c) {
    static const char digits[] = "0123456789abcdef";
    std::string s = "#";
    for (double v : {c.r, c.g, c.b}) {
        const int b = int(std::lround(Clamp01(v) * 255.0));
        s += digits[b / 16];
        s += digits[b % 16];
    }
    return s;
}

struct Stop {
    double offset;
    Rgb colour;
    double opacity = 1.0;
};

// Light added to a picture (colour c times strength k) becomes a layer of c's hue laid over it,
// as opaque as the light is strong.
Stop LightStop(double offset, Rgb c, double k) {
    const double peak = std::max({c.r, c.g, c.b});
    return {offset, c * (1.0 / peak), Clamp01(peak * k)};
}

// Gradient stops for a round gaussian glow of colour c, out to 3.2 sigma.
constexpr double kGlowReach = 3.2;
std::vector<Stop> GlowStops(Rgb c) {
    std::vector<Stop> stops;
    for (int i = 0; i <= 10; ++i) {
        const double t = i / 10.0, d = t * kGlowReach;
        stops.push_back(LightStop(t, c, i == 10 ? 0.0 : std::exp(-d * d / 2)));
    }
    return stops;
}

class SvgWriter {
  public:
    // Each returns a paint, "url(#...)", for a gradient in the icon's own coordinates.
    std::string Linear(QPointF a, QPointF b, const std::vector<Stop>& stops) {
        const std::string id = NextId();
        defs_ += "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" +
                 Num(a.x()) + "\" y1=\"" + Num(a.y()) + "\" x2=\"" + Num(b.x()) + "\" y2=\"" +
                 Num(b.y()) + "\">\n" + StopsText(stops) + "</linearGradient>\n";
        return "url(#" + id + ")";
    }
    // A radial gradient around centre; focus, if given, is where it starts; stretch widens it
    // sideways by that factor about the centre.
    std::string Radial(QPointF centre, double r, const std::vector<Stop>& stops,
                       const QPointF* focus = nullptr, double stretch = 1.0) {
        const std::string id = NextId();
        defs_ += "<radialGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" +
                 Num(centre.x()) + "\" cy=\"" + Num(centre.y()) + "\" r=\"" + Num(r) + "\"";
        if (focus) defs_ += " fx=\"" + Num(focus->x()) + "\" fy=\"" + Num(focus->y()) + "\"";
        if (stretch != 1.0) {
            defs_ += " gradientTransform=\"translate(" + Pt(centre) + ") scale(" + Num(stretch) +
                     " 1) translate(" + Num(-centre.x()) + "," + Num(-centre.y()) + ")\"";
        }
        defs_ += ">\n" + StopsText(stops) + "</radialGradient>\n";
        return "url(#" + id + ")";
    }
    void Add(const std::string& element) { body_ += element + "\n"; }
    std::string Text() const {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
               "viewBox=\"0 0 64 64\">\n<title>Tarvolin</title>\n<defs>\n" +
               defs_ + "</defs>\n" + body_ + "</svg>\n";
    }

  private:
    std::string NextId() { return "g" + std::to_string(++count_); }
    static std::string StopsText(const std::vector<Stop>& stops) {
        std::string s;
        for (const Stop& st : stops) {
            s += "<stop offset=\"" + Num(st.offset) + "\" stop-color=\"" + Hex(st.colour) + "\"";
            if (st.opacity < 1.0) s += " stop-opacity=\"" + Num(st.opacity) + "\"";
            s += "/>\n";
        }
        return s;
    }
    std::string defs_, body_;
    int count_ = 0;
};

std::string Circle(QPointF c, double r, const std::string& fill) {
    return "<circle cx=\"" + Num(c.x()) + "\" cy=\"" + Num(c.y()) + "\" r=\"" + Num(r) +
           "\" fill=\"" + fill + "\"/>";
}

// The tile's outline, also used to keep its glows inside it.
std::string TileRect(const std::string& paint, const std::string& extra = "") {
    return "<rect x=\"" + Num(kTile.x()) + "\" y=\"" + Num(kTile.y()) + "\" width=\"" +
           Num(kTile.width()) + "\" height=\"" + Num(kTile.height()) + "\" rx=\"" + Num(kCorner) +
           "\" " + paint + extra + "/>";
}

void WriteTile(SvgWriter& svg) {
    svg.Add(TileRect(
        "fill=\"" +
        svg.Linear({0, 0}, {0, kSize}, {{0, FromQColor(kTileTop)}, {1, FromQColor(kTileBottom)}}) +
        "\""));
    for (const TileGlow* glow : {&kSkyGlow, &kHeatGlow}) {
        const Rgb c = FromQColor(glow->colour);
        svg.Add(TileRect(
            "fill=\"" +
            svg.Radial(glow->at, glow->radius, {{0, c, glow->colour.alphaF()}, {1, c, 0.0}}) +
            "\""));
    }
    svg.Add(TileRect("fill=\"none\" stroke=\"" + Hex(FromQColor(kTileEdge)) +
                     "\" stroke-opacity=\"" + Num(kTileEdge.alphaF()) + "\""));
}

void WriteFlight(SvgWriter& svg) {
    for (const Star& star : Stars()) {
        svg.Add("<circle cx=\"" + Num(star.at.x()) + "\" cy=\"" + Num(star.at.y()) + "\" r=\"" +
                Num(star.radius) + "\" fill=\"" + Hex(FromQColor(kStarColour)) +
                "\" fill-opacity=\"" + Num(star.alpha / 255.0) + "\"/>");
    }
    const QPointF dir = (kTrailEnd - kLaunch) /
                        std::hypot(kTrailEnd.x() - kLaunch.x(), kTrailEnd.y() - kLaunch.y());
    const QPointF side = QPointF(-dir.y(), dir.x()) * kTrailHalfWidth;
    const std::string trail = svg.Linear(kLaunch, kTrailEnd,
                                         {{0, FromQColor(kTrailStart), kTrailStart.alphaF()},
                                          {1, FromQColor(kTrailFinish), kTrailFinish.alphaF()}});
    svg.Add("<path d=\"M" + Pt(kLaunch) + " L" + Pt(kTrailEnd + side) + " L" +
            Pt(kTrailEnd - side) + " Z\" fill=\"" + trail + "\"/>");
    for (const Ghost& ghost : Ghosts()) {
        svg.Add(Circle(ghost.at, ghost.radius,
                       svg.Radial(ghost.at, ghost.radius,
                                  {{0, FromQColor(kGhostCentre), ghost.alpha / 255.0},
                                   {1, FromQColor(kGhostRim), 0.0}})));
    }
}

// The paddle: round caps shaded outwards from their centres, the straight middle shaded across,
// and the shine along the top, fading over the caps.
void WritePaddle(SvgWriter& svg) {
    const double x0 = kPaddleX0, x1 = kPaddleX1, y = kPaddleY, rad = kPaddleRadius;
    // The warm glow goes under the paddle, kept inside the tile.
    svg.Add(TileRect(
        "fill=\"" +
        svg.Radial(kPaddleGlowAt, kGlowReach * kPaddleGlowSigma, GlowStops(kPaddleGlow)) + "\""));

    std::vector<Stop> outward, across;
    for (int i = 0; i <= 20; ++i) {
        const double q = i / 20.0;
        outward.push_back({q, BarBody(q, kPaddleColours)});
    }
    for (int i = 0; i <= 40; ++i) {
        const double v = -1.0 + i / 20.0;
        across.push_back({i / 40.0, BarBody(std::abs(v), kPaddleColours)});
    }
    for (double x : {x0, x1}) svg.Add(Circle({x, y}, rad, svg.Radial({x, y}, rad, outward)));
    svg.Add("<rect x=\"" + Num(x0) + "\" y=\"" + Num(y - rad) + "\" width=\"" + Num(x1 - x0) +
            "\" height=\"" + Num(2 * rad) + "\" fill=\"" +
            svg.Linear({0, y - rad}, {0, y + rad}, across) + "\"/>");

    // The shine is a gaussian band across the bar (BarShine with no distance past the end),
    // and over the caps the same band fading sideways, which is a stretched round gradient.
    const double reach = 2.2; // widths out to nothing
    std::vector<Stop> band, cap;
    for (int i = 0; i <= 40; ++i) {
        const double v = -1.0 + i / 20.0;
        band.push_back(LightStop(i / 40.0, kPaddleColours.shine, kBarShine * BarShine(v, 0, rad)));
    }
    for (int i = 0; i <= 10; ++i) {
        const double t = i / 10.0;
        const double v = kShineLine + t * reach * kShineWidth;
        cap.push_back(
            LightStop(t, kPaddleColours.shine, i == 10 ? 0.0 : kBarShine * BarShine(v, 0, rad)));
    }
    svg.Add("<rect x=\"" + Num(x0) + "\" y=\"" + Num(y - rad) + "\" width=\"" + Num(x1 - x0) +
            "\" height=\"" + Num(2 * rad) + "\" fill=\"" +
            svg.Linear({0, y - rad}, {0, y + rad}, band) + "\"/>");
    const QPointF left(x0, y + kShineLine * rad), right(x1, y + kShineLine * rad);
    const double capReach = reach * kShineWidth * rad, stretch = kShineFade / kShineWidth;
    svg.Add("<path d=\"M" + Pt({x0, y - rad}) + " A" + Num(rad) + "," + Num(rad) + " 0 0 0 " +
            Pt({x0, y + rad}) + " Z\" fill=\"" + svg.Radial(left, capReach, cap, nullptr, stretch) +
            "\"/>");
    svg.Add("<path d=\"M" + Pt({x1, y - rad}) + " A" + Num(rad) + "," + Num(rad) + " 0 0 1 " +
            Pt({x1, y + rad}) + " Z\" fill=\"" +
            svg.Radial(right, capReach, cap, nullptr, stretch) + "\"/>");
}

// The spark where the ball left the paddle: a glow and two thin rays.
void WriteSpark(SvgWriter& svg) {
    svg.Add(Circle(kSparkAt, kGlowReach * kSparkSigma,
                   svg.Radial(kSparkAt, kGlowReach * kSparkSigma, GlowStops(kSpark))));
    // A gaussian line of this sigma gives as much light as a solid line this wide.
    const double width = kRaySigma * std::sqrt(2 * kPi);
    const Stop ray = LightStop(0, kRay, 1.0);
    for (const auto& [a, b] : {std::pair{kRayAcross0, kRayAcross1}, std::pair{kRayUp0, kRayUp1}}) {
        svg.Add("<path d=\"M" + Pt(a) + " L" + Pt(b) + "\" stroke=\"" + Hex(ray.colour) +
                "\" stroke-opacity=\"" + Num(ray.opacity) + "\" stroke-width=\"" + Num(width) +
                "\" stroke-linecap=\"round\"/>");
    }
}

// The ball: its body lit from the upper left, light bounced onto the lower right, the sharp
// highlight and the dark outer ring, each a gradient sampled from the sphere's lighting.
void WriteBall(SvgWriter& svg) {
    const QPointF c = kBallAt;
    const double r = kBallRadius;
    const QPointF lit = SphereLitPoint(), h = SphereHighlight();
    const double litLen = std::hypot(lit.x(), lit.y());
    const QPointF away = -lit / litLen; // towards the lower right, away from the light

    // The body. Seen from the front, the lines of equal light on a sphere are ellipses that shrink
    // towards the lit point; a round gradient starting there follows them well enough if its
    // circles reach the line where the light ends (through the disc's sides and lz radii past
    // its centre) at tEdge. Positions below run along the axis through the lit point, in radii
    // from the ball's centre, positive towards the lower right.
    const double lz = std::sqrt(1.0 - litLen * litLen);
    const double edgeCentre = (lz * lz - 1.0) / (2.0 * lz), edgeRadius = lz - edgeCentre;
    const double tEdge = 0.8, start = -litLen;
    const double radius = edgeRadius / tEdge, centre = start + (edgeCentre - start) / tEdge;
    std::vector<Stop> body;
    for (int i = 0; i <= 16; ++i) {
        // Each circle of the gradient meets the axis on the lower right here.
        const double t = i / 16.0;
        const double x = std::min(1.0, start + t * (centre - start) + t * radius);
        const SphereLight s = LightSphere(away.x() * x, away.y() * x);
        body.push_back({t, Mix(kBallDeep, kBallBody, std::pow(s.diffuse, 0.9)) +
                               kBallLight * (0.35 * s.sheen)});
    }
    const QPointF focus = c + lit * r;
    svg.Add(Circle(c, r, svg.Radial(c + away * (centre * r), radius * r, body, &focus)));

    // Bounced light: a gradient centred up and left of the ball reaches only its lower right rim.
    const double back = 0.8, bounceR = (1 + back) * r;
    std::vector<Stop> bounce;
    for (int i = 0; i <= 16; ++i) {
        const double t = i / 16.0;
        const QPointF n = away * (-back + (1 + back) * t);
        const double k = std::hypot(n.x(), n.y()) > 1 ? 0.0 : LightSphere(n.x(), n.y()).bounce;
        bounce.push_back(LightStop(t, kBallLight, k));
    }
    svg.Add(Circle(c, r, svg.Radial(c - away * (back * r), bounceR, bounce)));

    // The highlight, sampled from its centre towards the ball's centre.
    std::vector<Stop> spot;
    const double hLen = std::hypot(h.x(), h.y()), spotR = 0.3;
    for (int i = 0; i <= 12; ++i) {
        const double t = i / 12.0;
        const QPointF n = h - h / hLen * (spotR * t);
        const double k = i == 12 ? 0.0 : 0.95 * LightSphere(n.x(), n.y()).specular;
        spot.push_back(LightStop(t, {1, 1, 1}, k));
    }
    svg.Add(Circle(c + h * r, spotR * r, svg.Radial(c + h * r, spotR * r, spot)));

    // The outer ring, darkening towards the edge.
    std::vector<Stop> rim = {{0, kBallDeep * 0.6, 0.0}};
    for (int i = 0; i <= 8; ++i) {
        const double d = 0.8 + 0.2 * i / 8.0;
        rim.push_back({d, kBallDeep * 0.6, LightSphere(d, 0).rim * 0.55});
    }
    svg.Add(Circle(c, r, svg.Radial(c, r, rim)));
}

} // namespace

std::string IconSvg() {
    SvgWriter svg;
    WriteTile(svg);
    WriteFlight(svg);
    WritePaddle(svg);
    WriteSpark(svg);
    WriteBall(svg);
    return svg.Text();
}

} // namespace tarvolin::art

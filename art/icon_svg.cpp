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

namespace art {

namespace {

using namespace icon;

// A number as short as it can be written at a thousandth's precision.
std::string num(double v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    std::string s(buf, res.ptr);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string pt(QPointF p) {
    return num(p.x()) + "," + num(p.y());
}

Rgb fromQColor(const QColor& c) {
    return rgb255(c.red(), c.green(), c.blue());
}

std::string hex(Rgb c) {
    static const char digits[] = "0123456789abcdef";
    std::string s = "#";
    for (double v : {c.r, c.g, c.b}) {
        const int b = int(std::lround(clamp01(v) * 255.0));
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
Stop lightStop(double offset, Rgb c, double k) {
    const double peak = std::max({c.r, c.g, c.b});
    return {offset, c * (1.0 / peak), clamp01(peak * k)};
}

// Gradient stops for a round gaussian glow of colour c, out to 3.2 sigma.
constexpr double kGlowReach = 3.2;
std::vector<Stop> glowStops(Rgb c) {
    std::vector<Stop> stops;
    for (int i = 0; i <= 10; ++i) {
        const double t = i / 10.0, d = t * kGlowReach;
        stops.push_back(lightStop(t, c, i == 10 ? 0.0 : std::exp(-d * d / 2)));
    }
    return stops;
}

class SvgWriter {
  public:
    // Each returns a paint, "url(#...)", for a gradient in the icon's own coordinates.
    std::string linear(QPointF a, QPointF b, const std::vector<Stop>& stops) {
        const std::string id = nextId();
        defs_ += "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" +
                 num(a.x()) + "\" y1=\"" + num(a.y()) + "\" x2=\"" + num(b.x()) + "\" y2=\"" +
                 num(b.y()) + "\">\n" + stopsText(stops) + "</linearGradient>\n";
        return "url(#" + id + ")";
    }
    // A radial gradient around centre; focus, if given, is where it starts; stretch widens it
    // sideways by that factor about the centre.
    std::string radial(QPointF centre, double r, const std::vector<Stop>& stops,
                       const QPointF* focus = nullptr, double stretch = 1.0) {
        const std::string id = nextId();
        defs_ += "<radialGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" +
                 num(centre.x()) + "\" cy=\"" + num(centre.y()) + "\" r=\"" + num(r) + "\"";
        if (focus) defs_ += " fx=\"" + num(focus->x()) + "\" fy=\"" + num(focus->y()) + "\"";
        if (stretch != 1.0) {
            defs_ += " gradientTransform=\"translate(" + pt(centre) + ") scale(" + num(stretch) +
                     " 1) translate(" + num(-centre.x()) + "," + num(-centre.y()) + ")\"";
        }
        defs_ += ">\n" + stopsText(stops) + "</radialGradient>\n";
        return "url(#" + id + ")";
    }
    void add(const std::string& element) { body_ += element + "\n"; }
    std::string text() const {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
               "viewBox=\"0 0 64 64\">\n<title>Tarvolin</title>\n<defs>\n" +
               defs_ + "</defs>\n" + body_ + "</svg>\n";
    }

  private:
    std::string nextId() { return "g" + std::to_string(++count_); }
    static std::string stopsText(const std::vector<Stop>& stops) {
        std::string s;
        for (const Stop& st : stops) {
            s += "<stop offset=\"" + num(st.offset) + "\" stop-color=\"" + hex(st.colour) + "\"";
            if (st.opacity < 1.0) s += " stop-opacity=\"" + num(st.opacity) + "\"";
            s += "/>\n";
        }
        return s;
    }
    std::string defs_, body_;
    int count_ = 0;
};

std::string circle(QPointF c, double r, const std::string& fill) {
    return "<circle cx=\"" + num(c.x()) + "\" cy=\"" + num(c.y()) + "\" r=\"" + num(r) +
           "\" fill=\"" + fill + "\"/>";
}

// The tile's outline, also used to keep its glows inside it.
std::string tileRect(const std::string& paint, const std::string& extra = "") {
    return "<rect x=\"" + num(kTile.x()) + "\" y=\"" + num(kTile.y()) + "\" width=\"" +
           num(kTile.width()) + "\" height=\"" + num(kTile.height()) + "\" rx=\"" + num(kCorner) +
           "\" " + paint + extra + "/>";
}

void writeTile(SvgWriter& svg) {
    svg.add(tileRect(
        "fill=\"" +
        svg.linear({0, 0}, {0, kSize}, {{0, fromQColor(kTileTop)}, {1, fromQColor(kTileBottom)}}) +
        "\""));
    for (const TileGlow* glow : {&kSkyGlow, &kHeatGlow}) {
        const Rgb c = fromQColor(glow->colour);
        svg.add(tileRect(
            "fill=\"" +
            svg.radial(glow->at, glow->radius, {{0, c, glow->colour.alphaF()}, {1, c, 0.0}}) +
            "\""));
    }
    svg.add(tileRect("fill=\"none\" stroke=\"" + hex(fromQColor(kTileEdge)) +
                     "\" stroke-opacity=\"" + num(kTileEdge.alphaF()) + "\""));
}

void writeFlight(SvgWriter& svg) {
    for (const Star& star : stars()) {
        svg.add("<circle cx=\"" + num(star.at.x()) + "\" cy=\"" + num(star.at.y()) + "\" r=\"" +
                num(star.radius) + "\" fill=\"" + hex(fromQColor(kStarColour)) +
                "\" fill-opacity=\"" + num(star.alpha / 255.0) + "\"/>");
    }
    const QPointF dir = (kTrailEnd - kLaunch) /
                        std::hypot(kTrailEnd.x() - kLaunch.x(), kTrailEnd.y() - kLaunch.y());
    const QPointF side = QPointF(-dir.y(), dir.x()) * kTrailHalfWidth;
    const std::string trail = svg.linear(kLaunch, kTrailEnd,
                                         {{0, fromQColor(kTrailStart), kTrailStart.alphaF()},
                                          {1, fromQColor(kTrailFinish), kTrailFinish.alphaF()}});
    svg.add("<path d=\"M" + pt(kLaunch) + " L" + pt(kTrailEnd + side) + " L" +
            pt(kTrailEnd - side) + " Z\" fill=\"" + trail + "\"/>");
    for (const Ghost& ghost : ghosts()) {
        svg.add(circle(ghost.at, ghost.radius,
                       svg.radial(ghost.at, ghost.radius,
                                  {{0, fromQColor(kGhostCentre), ghost.alpha / 255.0},
                                   {1, fromQColor(kGhostRim), 0.0}})));
    }
}

// The paddle: round caps shaded outwards from their centres, the straight middle shaded across,
// and the shine along the top, fading over the caps.
void writePaddle(SvgWriter& svg) {
    const double x0 = kPaddleX0, x1 = kPaddleX1, y = kPaddleY, rad = kPaddleRadius;
    // The warm glow goes under the paddle, kept inside the tile.
    svg.add(tileRect(
        "fill=\"" +
        svg.radial(kPaddleGlowAt, kGlowReach * kPaddleGlowSigma, glowStops(kPaddleGlow)) + "\""));

    std::vector<Stop> outward, across;
    for (int i = 0; i <= 20; ++i) {
        const double q = i / 20.0;
        outward.push_back({q, barBody(q, kPaddleColours)});
    }
    for (int i = 0; i <= 40; ++i) {
        const double v = -1.0 + i / 20.0;
        across.push_back({i / 40.0, barBody(std::abs(v), kPaddleColours)});
    }
    for (double x : {x0, x1}) svg.add(circle({x, y}, rad, svg.radial({x, y}, rad, outward)));
    svg.add("<rect x=\"" + num(x0) + "\" y=\"" + num(y - rad) + "\" width=\"" + num(x1 - x0) +
            "\" height=\"" + num(2 * rad) + "\" fill=\"" +
            svg.linear({0, y - rad}, {0, y + rad}, across) + "\"/>");

    // The shine is a gaussian band across the bar (barShine with no distance past the end),
    // and over the caps the same band fading sideways, which is a stretched round gradient.
    const double reach = 2.2; // widths out to nothing
    std::vector<Stop> band, cap;
    for (int i = 0; i <= 40; ++i) {
        const double v = -1.0 + i / 20.0;
        band.push_back(lightStop(i / 40.0, kPaddleColours.shine, kBarShine * barShine(v, 0, rad)));
    }
    for (int i = 0; i <= 10; ++i) {
        const double t = i / 10.0;
        const double v = kShineLine + t * reach * kShineWidth;
        cap.push_back(
            lightStop(t, kPaddleColours.shine, i == 10 ? 0.0 : kBarShine * barShine(v, 0, rad)));
    }
    svg.add("<rect x=\"" + num(x0) + "\" y=\"" + num(y - rad) + "\" width=\"" + num(x1 - x0) +
            "\" height=\"" + num(2 * rad) + "\" fill=\"" +
            svg.linear({0, y - rad}, {0, y + rad}, band) + "\"/>");
    const QPointF left(x0, y + kShineLine * rad), right(x1, y + kShineLine * rad);
    const double capReach = reach * kShineWidth * rad, stretch = kShineFade / kShineWidth;
    svg.add("<path d=\"M" + pt({x0, y - rad}) + " A" + num(rad) + "," + num(rad) + " 0 0 0 " +
            pt({x0, y + rad}) + " Z\" fill=\"" + svg.radial(left, capReach, cap, nullptr, stretch) +
            "\"/>");
    svg.add("<path d=\"M" + pt({x1, y - rad}) + " A" + num(rad) + "," + num(rad) + " 0 0 1 " +
            pt({x1, y + rad}) + " Z\" fill=\"" +
            svg.radial(right, capReach, cap, nullptr, stretch) + "\"/>");
}

// The spark where the ball left the paddle: a glow and two thin rays.
void writeSpark(SvgWriter& svg) {
    svg.add(circle(kSparkAt, kGlowReach * kSparkSigma,
                   svg.radial(kSparkAt, kGlowReach * kSparkSigma, glowStops(kSpark))));
    // A gaussian line of this sigma gives as much light as a solid line this wide.
    const double width = kRaySigma * std::sqrt(2 * kPi);
    const Stop ray = lightStop(0, kRay, 1.0);
    for (const auto& [a, b] : {std::pair{kRayAcross0, kRayAcross1}, std::pair{kRayUp0, kRayUp1}}) {
        svg.add("<path d=\"M" + pt(a) + " L" + pt(b) + "\" stroke=\"" + hex(ray.colour) +
                "\" stroke-opacity=\"" + num(ray.opacity) + "\" stroke-width=\"" + num(width) +
                "\" stroke-linecap=\"round\"/>");
    }
}

// The ball: its body lit from the upper left, light bounced onto the lower right, the sharp
// highlight and the dark outer ring, each a gradient sampled from the sphere's lighting.
void writeBall(SvgWriter& svg) {
    const QPointF c = kBallAt;
    const double r = kBallRadius;
    const QPointF lit = sphereLitPoint(), h = sphereHighlight();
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
        const SphereLight s = lightSphere(away.x() * x, away.y() * x);
        body.push_back({t, mix(kBallDeep, kBallBody, std::pow(s.diffuse, 0.9)) +
                               kBallLight * (0.35 * s.sheen)});
    }
    const QPointF focus = c + lit * r;
    svg.add(circle(c, r, svg.radial(c + away * (centre * r), radius * r, body, &focus)));

    // Bounced light: a gradient centred up and left of the ball reaches only its lower right rim.
    const double back = 0.8, bounceR = (1 + back) * r;
    std::vector<Stop> bounce;
    for (int i = 0; i <= 16; ++i) {
        const double t = i / 16.0;
        const QPointF n = away * (-back + (1 + back) * t);
        const double k = std::hypot(n.x(), n.y()) > 1 ? 0.0 : lightSphere(n.x(), n.y()).bounce;
        bounce.push_back(lightStop(t, kBallLight, k));
    }
    svg.add(circle(c, r, svg.radial(c - away * (back * r), bounceR, bounce)));

    // The highlight, sampled from its centre towards the ball's centre.
    std::vector<Stop> spot;
    const double hLen = std::hypot(h.x(), h.y()), spotR = 0.3;
    for (int i = 0; i <= 12; ++i) {
        const double t = i / 12.0;
        const QPointF n = h - h / hLen * (spotR * t);
        const double k = i == 12 ? 0.0 : 0.95 * lightSphere(n.x(), n.y()).specular;
        spot.push_back(lightStop(t, {1, 1, 1}, k));
    }
    svg.add(circle(c + h * r, spotR * r, svg.radial(c + h * r, spotR * r, spot)));

    // The outer ring, darkening towards the edge.
    std::vector<Stop> rim = {{0, kBallDeep * 0.6, 0.0}};
    for (int i = 0; i <= 8; ++i) {
        const double d = 0.8 + 0.2 * i / 8.0;
        rim.push_back({d, kBallDeep * 0.6, lightSphere(d, 0).rim * 0.55});
    }
    svg.add(circle(c, r, svg.radial(c, r, rim)));
}

} // namespace

std::string iconSvg() {
    SvgWriter svg;
    writeTile(svg);
    writeFlight(svg);
    writePaddle(svg);
    writeSpark(svg);
    writeBall(svg);
    return svg.text();
}

} // namespace art

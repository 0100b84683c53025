#include "ui/game_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "ui/labels.h"
#include "ui/playfield_text.h"
#include "ui/screen_fit.h"
#include "ui/units.h"

namespace tarvolin::ui {

namespace {

constexpr std::array<LabelId, 4> kTextLooks = {LabelId::Continue, LabelId::Paused, LabelId::Score,
                                               LabelId::Level};

QRect DirtyRect(const Sprite& item, qreal dpr) {
    return SnapToDevice(TwipsToPixels(item), dpr).toAlignedRect().adjusted(-1, -1, 1, 1);
}

// More changed places than this are repainted as one rectangle around them all.
constexpr std::size_t kMaxDirtyRects = 16;

QRectF ScaledRect(const QRect& r, qreal scale) {
    return {QPointF(r.topLeft()) * scale, QSizeF(r.size()) * scale};
}

QRect LabelRect(LabelId id) {
    for (const LabelLook& look : kLabels)
        if (look.id == id)
            return TwipsToPixels(look.left, look.top, look.width, look.height).toAlignedRect();
    return {};
}

} // namespace

Frame TakeFrame(const Model& m) {
    // The paddle, then the balls, then the bricks row by row from the top.
    Frame f;
    std::size_t i = 0;
    f.items[i++] = m.imgPaddle;
    for (const Sprite& ball : m.imgBall) f.items[i++] = ball;
    ForEachBrick(m, [&](int, int, const Sprite& brick) { f.items[i++] = brick; });
    f.texts[0] = {m.lblContinue.Visible, m.lblContinue.Caption};
    f.texts[1] = {m.lblPaused.Visible, m.lblPaused.Caption};
    f.texts[2] = {m.lblScore.Visible, m.lblScore.Caption};
    f.texts[3] = {m.lblLevel.Visible, m.lblLevel.Caption};
    f.picture = m.WindowPicture;
    return f;
}

QRegion ChangedRegion(const Frame& before, const Frame& after, qreal dpr, qreal scale) {
    // A place in the playfield's own pixels, in the widget's.
    auto widget = [scale](const QRect& r) {
        return scale == 1.0 ? r : ScaledRect(r, scale).toAlignedRect();
    };
    if (before.picture != after.picture) return QRegion(widget(QRect(QPoint(0, 0), kClientSize)));
    // The places a sprite left and took, and the labels whose text changed.
    std::array<QRect, 2 * Frame::kItems + 4> rects;
    std::size_t count = 0;
    QRect bounds;
    auto add = [&](const QRect& r) {
        rects[count] = widget(r);
        bounds |= rects[count++];
    };
    const qreal devicePerPixel = dpr * scale; // device pixels to a pixel of the playfield
    for (int i = 0; i < Frame::kItems; ++i) {
        const Sprite &a = before.items[i], &b = after.items[i];
        if (a == b) continue;
        if (a.Visible) add(DirtyRect(a, devicePerPixel));
        if (b.Visible) add(DirtyRect(b, devicePerPixel));
    }
    for (std::size_t i = 0; i < kTextLooks.size(); ++i)
        if (before.texts[i] != after.texts[i]) add(LabelRect(kTextLooks[i]));

    // When many sprites moved (the scrolling levels move all ninety bricks every other step),
    // one rectangle around them all is repainted instead. A region is built up one union at a
    // time, each union a fresh allocation: a hundred of them every step would churn the heap
    // all through play and leave it larger for the rest of the run, which costs more than
    // painting the larger rectangle.
    if (count > kMaxDirtyRects) return QRegion(bounds);
    QRegion region;
    for (std::size_t i = 0; i < count; ++i) region += rects[i];
    return region;
}

GameView::GameView(const Model& model, QWidget* parent)
    : QWidget(parent), m_(model), shown_(TakeFrame(model)), blank_(BlankPointer()) {
    resize(kClientSize);
    setAttribute(Qt::WA_OpaquePaintEvent); // every paint covers its region in full
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    UpdateAccessibleText();
}

QSize GameView::sizeHint() const {
    return ScaledField(kClientSize, scale_);
}

void GameView::SetScale(qreal scale) {
    if (scale == scale_) return;
    scale_ = scale;
    update();
}

void GameView::Refresh() {
    Frame now = TakeFrame(m_);
    const bool changed = !(now == shown_);
    if (changed) {
        const QRegion region = ChangedRegion(shown_, now, devicePixelRatioF(), scale_);
        shown_ = std::move(now);
        if (!region.isEmpty()) update(region);
    }
    if (changed || pointerShown_ != m_.WindowPointer) UpdatePointer();
    UpdateAccessibleText();
}

// Set only when it changes: each change is announced to assistive technology.
void GameView::UpdateAccessibleText() {
    std::string name = PlayfieldName(m_);
    if (name != accessibleName_) {
        accessibleName_ = std::move(name);
        setAccessibleName(QString::fromStdString(accessibleName_));
    }
    std::string description = PlayfieldDescription(m_);
    if (description != accessibleDescription_) {
        accessibleDescription_ = std::move(description);
        setAccessibleDescription(QString::fromStdString(accessibleDescription_));
    }
}

void GameView::paintEvent(QPaintEvent* event) {
    // Device pixels per pixel of the playfield.
    const qreal dpr = devicePixelRatioF() * scale_;
    pictures_.Prepare(dpr);
    const QRect area = ScaledRect(event->rect(), 1.0 / scale_).toAlignedRect();
    QPainter p(this);
    p.scale(scale_, scale_);
    // Drawn at another size than their own, the pictures are smoothed.
    const bool smooth = scale_ != 1.0;
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);

    // The black window with its background picture at the top-left corner, at its own size.
    p.fillRect(area, Qt::black);
    if (const QPixmap* back = pictures_.Back(m_.WindowPicture)) p.drawPixmap(QPointF(0, 0), *back);

    auto drawSprite = [&](const Sprite& s, const QPixmap& picture, const QColor& stand_in) {
        if (!s.Visible) return;
        const QRectF r = SnapToDevice(TwipsToPixels(s), dpr);
        if (!r.intersects(area)) return;
        if (picture.isNull())
            p.fillRect(r, stand_in);
        else
            p.drawPixmap(r, picture, QRectF(QPointF(0, 0), picture.size()));
    };

    ForEachBrick(m_, [&](int row, int, const Sprite& brick) {
        drawSprite(brick, pictures_.bricks[static_cast<std::size_t>(row - 1)], Qt::darkGray);
    });

    // The walls: filled rectangles, bordered in their own colour.
    for (const Sprite* wall : {&m_.lftWall, &m_.rhtWall, &m_.topWall})
        p.fillRect(SnapToDevice(TwipsToPixels(*wall), dpr), LookColor(kWallRed));
    p.fillRect(SnapToDevice(TwipsToPixels(m_.botWall), dpr), LookColor(kWallGrey));

    for (const Sprite& ball : m_.imgBall) drawSprite(ball, pictures_.ball, Qt::blue);
    // The paddle's picture is stretched to the paddle's width.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    drawSprite(m_.imgPaddle, pictures_.paddle, Qt::red);
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);

    // The labels: transparent, text from the top of the label, wrapped at word boundaries.
    for (const LabelLook& look : kLabels) {
        const Label* label = ModelLabel(m_, look.id);
        if (label && !label->Visible) continue;
        const QRectF r = TwipsToPixels(look.left, look.top, look.width, look.height);
        if (!r.intersects(area)) continue;
        p.setFont(GameFont(look.points, look.bold));
        p.setPen(LookColor(look.color));
        const int align = (look.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
        p.drawText(r, align | Qt::TextWordWrap,
                   label ? ShownText(label->Caption) : QString::fromLatin1(look.fixedText));
    }
}

bool GameView::OverElement(QPointF pos) const {
    pos /= scale_;
    const QPointF twips = pos * kTwipsPerPixel;
    auto over = [&](const Sprite& s) {
        return s.Visible && twips.x() >= s.Left && twips.x() < s.Right() && twips.y() >= s.Top &&
               twips.y() < s.Bottom();
    };
    if (over(m_.imgPaddle)) return true;
    for (const Sprite& ball : m_.imgBall)
        if (over(ball)) return true;
    bool overBrick = false;
    ForEachBrick(m_, [&](int, int, const Sprite& brick) { overBrick = overBrick || over(brick); });
    if (overBrick) return true;
    for (const LabelLook& look : kLabels) {
        // "Paused" is shown only while the game is paused, and a pause gives it the arrow.
        if (look.id == LabelId::Paused) continue;
        const Label* label = ModelLabel(m_, look.id);
        if (label && !label->Visible) continue;
        if (TwipsToPixels(look.left, look.top, look.width, look.height).contains(pos)) return true;
    }
    return false;
}

// The pointer is invisible over the whole window while a game runs, and over the bricks, the
// balls, the paddle and the labels at all times.
void GameView::UpdatePointer() {
    pointerShown_ = m_.WindowPointer;
    const bool blank =
        m_.WindowPointer == MousePointer::hidden || (mouseInside_ && OverElement(mouse_));
    if (blank == blankNow_) return;
    blankNow_ = blank;
    if (blank)
        setCursor(blank_);
    else
        setCursor(Qt::ArrowCursor);
}

void GameView::mouseMoveEvent(QMouseEvent* event) {
    mouseInside_ = true;
    mouse_ = event->position();
    UpdatePointer();
}

void GameView::leaveEvent(QEvent*) {
    mouseInside_ = false;
}

} // namespace tarvolin::ui

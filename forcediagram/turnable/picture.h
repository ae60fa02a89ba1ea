#pragma once
// The turnable drawing classes are compiled once (library vantrel_turnable, hidden visibility) and linked into
// every control library, so that each library loaded into one process keeps its own copy and exports none.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QTextLayout>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class QPainter;

namespace vantrel::turnable {

// Colour values as the controls' interfaces carry them: 0x00BBGGRR.
using OleColor = quint32;
QColor toQColor(OleColor c);
// A text box's back colour together with a text colour that reads on it (black or white): the desktop
// palette's text colour suits the desktop's base, and under a dark desktop it is light.
void setBoxBackColour(QWidget *box, OleColor c);

class PictureBox;

// A circle drawn smoothly: a disc of `fillRadius` in `fill` (none when `fill` is not valid) under a ring in
// `ring` between the radii `inner` and `outer`, centred on `centre`. Each pixel takes the part of it that
// the disc and the ring cover, the circle's edge taken as straight across a pixel. Only on a painter that
// maps to whole device pixels unchanged, with opaque colours and radii of a few pixels and more; returns
// false, drawing nothing, for anything else.
bool drawSmoothCircle(QPainter &p, QPointF centre, double fillRadius, const QColor &fill, double inner, double outer,
                      const QColor &ring);

// A drawing that is drawn again alike while the picture is repainted (a resize), kept as a picture of its
// ink once it was drawn twice alike, and drawn from there. It is drawn alike when what its owner says it
// depends on (`content`, a number naming what it shows, its colour and size) and where it begins within a
// pixel are the same. Text is kept only where it looks the same drawn through a picture.
class KeptDrawing
{
public:
    // Draws what `draw` paints for a drawing at `at` (its top left and size, in pixels) that stays within
    // what `bounds` gives; `draw` paints with the painter's font and pen as they are.
    void paint(QPainter &p, const QRectF &at, quint64 content, QRgb colour, const std::function<QRectF()> &bounds,
               bool text, const std::function<void(QPainter &)> &draw) const;

private:
    struct For {
        quint64 content = 0;
        QRgb colour = 0;
        double width = -1, height = -1, partX = -1, partY = -1;
        int hints = 0;
        bool operator==(const For &) const = default;
    };
    mutable For m_seen, m_keptFor;
    mutable QImage m_kept;
    mutable QPoint m_keptAt; // the picture's place against the pixel the drawing begins in
};

// One control placed on a picture, in twips of that picture. The turnable classes reach every control only
// through these generic members, so a label, a shape or a real text box can be carried alike.
class PicObject
{
public:
    virtual ~PicObject() = default;

    virtual float Left() const { return m_left; }
    virtual float Top() const { return m_top; }
    virtual float Width() const { return m_width; }
    virtual float Height() const { return m_height; }
    virtual void SetLeft(float v);
    virtual void SetTop(float v);
    virtual void SetWidth(float v);
    virtual void SetHeight(float v);
    void Move(float left, float top);
    virtual bool Visible() const { return m_visible; }
    virtual void SetVisible(bool v);
    virtual void ZOrder();
    virtual void SetText(const QString &) {}
    virtual void SetCaption(const QString &) {}
    virtual void SetForeColor(OleColor) {}

    // Whether the pointer at this place (twips) is over the control: only visible, event-taking controls count.
    virtual bool contains(float x, float y) const;
    // Whether what this control draws covers the place (twips): for the lines and shapes, which take no mouse
    // events themselves.
    virtual bool covers(float, float) const { return false; }
    virtual void paint(QPainter &, double) const {}
    // Where paint() can draw, in pixels of the picture. A control that cannot tell gives the whole picture, so
    // it is drawn in every repaint and a change of it repaints everything.
    virtual QRectF paintBounds(double tpp) const;

    PictureBox *picture() const { return m_picture; }
    QString name;      // the control's name and index, e.g. "lblCursor(1)", for hit tests and tests
    int tag = -1;      // the control-array index, or -1
    bool takesMouse = false; // windowless graphics (lines, shapes) let the mouse through to the picture
    bool stopsDrags = false; // a line or shape that a drag cannot pass over to the picture beneath

protected:
    friend class PictureBox;
    // A setter calls aboutToChange() before and changed() after it changes what is drawn, so that the picture
    // repaints the old and the new place of the control and nothing else.
    void aboutToChange();
    void changed();
    PictureBox *m_picture = nullptr;
    float m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_visible = true;
};

class PicLine : public PicObject
{
public:
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    OleColor BorderColor = 0;
    int BorderWidth = 1;
    void SetEnds(float x1, float y1, float x2, float y2);
    void SetBorderColor(OleColor c);
    bool contains(float, float) const override { return false; }
    // The stroke as drawn: within half the pen width of the segment, plus the half pixel the pointer is in.
    bool covers(float x, float y) const override;
    void paint(QPainter &p, double tpp) const override;
    QRectF paintBounds(double tpp) const override;
};

class PicLabel : public PicObject
{
public:
    QString caption;
    QFont font;
    OleColor foreColor = 0;
    OleColor backColor = 0xFFFFFF;
    bool transparent = false;
    bool autoSize = false;
    bool border = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    void SetCaption(const QString &c) override;
    void SetText(const QString &c) override { SetCaption(c); }
    void SetForeColor(OleColor c) override;
    void SetBackColor(OleColor c);
    void setFontSpec(const QString &family, double points, bool bold = false);
    // Autosize: the label takes the width and height of its caption in twips. They are measured when they are
    // first needed (read, drawn, hit or set), so that a label on a page not shown yet loads no font.
    float Width() const override;
    float Height() const override;
    void SetWidth(float v) override;
    void SetHeight(float v) override;
    bool contains(float x, float y) const override;
    void paint(QPainter &p, double tpp) const override;
    QRectF paintBounds(double tpp) const override;

private:
    void fitToCaption() const;
    mutable bool m_fitPending = false;
    // The caption laid out once per text and font, one entry per line; a drag repaints labels many times a
    // second and shaping their text again each time was most of the cost.
    struct Layout
    {
        QString caption;
        QFont font;
        std::vector<std::unique_ptr<QTextLayout>> lines;
        QSizeF size;
    };
    const Layout &layout() const;
    // Top left of each line and the box of the whole text, for a label at r (pixels).
    QRectF textBox(const QRectF &r) const;
    mutable Layout m_layout;
    mutable bool m_layoutValid = false;
    // Widest glyph and line height of the font, for a bound of a caption not laid out yet.
    mutable QFont m_metricsFont;
    mutable double m_maxCharWidth = -1, m_lineHeight = 0;
    // The caption, drawn from a picture while it stays where it is.
    void drawCaption(QPainter &p, const QRectF &r) const;
    mutable quint64 m_layouts = 0; // layouts made, naming the present one
    KeptDrawing m_drawn;
};

class PicShape : public PicObject
{
public:
    enum Kind { Rectangle, Circle };
    Kind kind = Rectangle;
    OleColor fillColor = 0;
    bool filled = true;
    OleColor borderColor = 0;
    int borderWidth = 1;
    void SetFillColor(OleColor c);
    bool contains(float, float) const override { return false; }
    // The filled area; a circle only inside its ellipse, not in the corners of its bounds.
    bool covers(float x, float y) const override;
    void paint(QPainter &p, double tpp) const override;
    QRectF paintBounds(double tpp) const override;
};

// A real widget child of the picture (text box, button), kept at its twips geometry: every change of its place
// or size moves the widget, so the turnable classes carry it like any windowless control.
class PicWidget : public PicObject
{
public:
    explicit PicWidget(QWidget *w) : widget(w) {}
    QPointer<QWidget> widget;
    void SetLeft(float v) override;
    void SetTop(float v) override;
    void SetWidth(float v) override;
    void SetHeight(float v) override;
    void SetText(const QString &t) override;
    void SetVisible(bool v) override;
    void ZOrder() override;
    QRectF paintBounds(double) const override { return {}; } // the widget paints itself

private:
    void sync();
};

// A picture box: holds its controls in drawing order and paints the windowless ones.
class PictureBox : public QWidget
{
public:
    explicit PictureBox(QWidget *parent = nullptr);
    ~PictureBox() override;

    template <class T, class... A> T *add(const QString &name, int tag = -1, A &&...args)
    {
        auto obj = std::make_unique<T>(std::forward<A>(args)...);
        T *raw = obj.get();
        raw->m_picture = this;
        raw->name = tag >= 0 ? QStringLiteral("%1(%2)").arg(name).arg(tag) : name;
        raw->tag = tag;
        m_objects.push_back(std::move(obj));
        return raw;
    }

    double twipsPerPixelX() const;
    double twipsPerPixelY() const;
    // Inner size in twips.
    float ScaleWidth() const;
    float ScaleHeight() const;
    // Geometry of the picture inside its parent, in twips.
    void setTwipsGeometry(float left, float top, float width, float height);
    float twipsLeft() const { return m_tl; }
    float twipsTop() const { return m_tt; }
    float twipsWidth() const { return m_tw; }
    float twipsHeight() const { return m_th; }

    // The topmost visible control under a place (twips), or nullptr for the bare picture.
    PicObject *objectAt(float x, float y) const;
    // What a drag over a place (twips) meets: the control under it as above, else the topmost line or shape that
    // stops drags and covers the place, else nullptr for the bare picture. The drag passes through the graphics
    // of passThrough (what is being dragged, which stands under the pointer after every step).
    PicObject *dragTargetAt(float x, float y, std::span<const PicObject *const> passThrough = {}) const;
    PicObject *find(const QString &name) const;
    void bringToFront(PicObject *o);
    // Repaints the whole picture.
    void scheduleRepaint();
    // Repaints the part of the picture that an object draws on (pixels).
    void repaintArea(const QRectF &area);
    // The whole picture is to be repainted (after a resize or scheduleRepaint): a change of one part needs
    // nothing more, and its place need not be worked out.
    bool wholeRepaintPending() const { return m_wholePending; }

    OleColor backColor = 0xFFFFFF;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    bool m_wholePending = false;
    std::vector<std::unique_ptr<PicObject>> m_objects; // drawing order, last on top
    float m_tl = 0, m_tt = 0, m_tw = 0, m_th = 0;
};

// Fonts the controls name, mapped onto metric twins that are present on every machine.
QFont controlFont(const QString &family, double points, bool bold = false);

} // namespace vantrel::turnable

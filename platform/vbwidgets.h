#pragma once
// Thin wrappers over Qt's widgets that behave the way the forms' handlers expect:
// - setting a value from code runs the control's Click/Change handler at once, exactly once, and only when the
//   value really changes;
// - clearing a list and adding entries run no handler, and the first added entry selects nothing;
// - what the user does runs the same handler.
// Every handler is one std::function set with on...(); a handler may refill or re-set its own control.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QSlider>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QVariant>
#include <functional>
#include <vector>

namespace vantrel::platform {

// A control's name in its form and its index in a control array (-1: not in an array). The form translation
// looks captions up by these.
void setControlName(QObject *control, const QString &name, int index = -1);
int controlIndex(const QObject *control);

// A mark the program set on a control (a dynamic property), invalid when it has none. Looking a name up with
// QObject::property searches the widget's hundred built-in properties first; most controls carry no mark.
QVariant markOf(const QObject *control, const char *name);

// A control's BackColor. The desktop palette's text colour suits the desktop's own base colour; under a dark
// desktop it is light, so a light back colour set alone would hide the text. The text colour is therefore
// set with it: black or white, whichever reads better on the colour (dimmed towards it while disabled).
// Input boxes and lists take it as their base, other controls as their window colour.
void setBackColour(QWidget *control, const QColor &colour);
QColor readableTextColour(const QColor &background);

using Handler = std::function<void()>;

// One handler of a control; raising it without a handler does nothing.
class HandlerSlot {
public:
    void set(Handler h) { m_handler = std::move(h); }
    void raise() const
    {
        if (m_handler)
            m_handler();
    }
private:
    Handler m_handler;
};

// A drop-down list (VB ComboBox, style "dropdown list"): entries with a 32-bit item data each.
class VbComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit VbComboBox(QWidget *parent = nullptr);
    void addItem(const QString &text, qint32 itemData = 0);
    void removeItem(int index);
    void clear();
    int listCount() const { return count(); }
    QString list(int index) const { return itemText(index); }
    qint32 itemData(int index) const;
    void setItemData(int index, qint32 value);
    int listIndex() const { return currentIndex(); }
    // -1 selects nothing. Raises Click when the selection changes.
    void setListIndex(int index);
    QString text() const { return currentIndex() < 0 ? QString() : currentText(); }
    void onClick(Handler h) { m_click.set(std::move(h)); }
private:
    HandlerSlot m_click;
    bool m_filling = false;
};

// A list box with one selected entry (VB ListBox).
class VbListBox : public QListWidget {
    Q_OBJECT
public:
    explicit VbListBox(QWidget *parent = nullptr);
    void addItem(const QString &text, qint32 itemData = 0);
    void removeItem(int index);
    void clear();
    int listCount() const { return count(); }
    QString list(int index) const;
    qint32 itemData(int index) const;
    void setItemData(int index, qint32 value);
    int listIndex() const;
    void setListIndex(int index);
    QString text() const { return list(listIndex()); }
    void onClick(Handler h) { m_click.set(std::move(h)); }
private:
    void selectionMoved();
    HandlerSlot m_click;
    bool m_filling = false;
    int m_index = -1;
};

enum VbCheckValue { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

// A check box (VB CheckBox): value 0, 1 or 2; Click on every change of the value.
class VbCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit VbCheckBox(const QString &caption = QString(), QWidget *parent = nullptr);
    int value() const;
    void setValue(int value);
    void onClick(Handler h) { m_click.set(std::move(h)); }
protected:
    void nextCheckState() override; // the user toggles between checked and unchecked only
private:
    HandlerSlot m_click;
};

// An option button (VB OptionButton). Buttons with the same parent widget exclude each other, as option
// buttons in one frame do. Click runs when the button becomes selected, by the user or by setValue(true).
class VbOptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit VbOptionButton(const QString &caption = QString(), QWidget *parent = nullptr);
    bool value() const { return isChecked(); }
    // true selects the button (and deselects its siblings); false deselects it and leaves none selected.
    void setValue(bool value);
    void onClick(Handler h) { m_click.set(std::move(h)); }
private:
    HandlerSlot m_click;
};

// A control array of option buttons with one handler that receives the index (optLanguage(0) ... (8)).
class VbOptionGroup {
public:
    using IndexHandler = std::function<void(int index)>;
    // Creates member `index` named `name` inside `parent`.
    VbOptionButton *add(const QString &name, int index, const QString &caption, QWidget *parent);
    VbOptionButton *operator[](int index) const { return button(index); }
    VbOptionButton *button(int index) const;
    // The selected member's index, -1 when none is selected.
    int selectedIndex() const;
    void onClick(IndexHandler h) { m_handler = std::move(h); }
    std::vector<int> indices() const;
private:
    struct Member {
        int index;
        QPointer<VbOptionButton> button;
    };
    std::vector<Member> m_members;
    IndexHandler m_handler;
};

// A one-line text box (VB TextBox). Change runs on every change of the text; setText with the same text runs
// nothing. MaxLength limits only what the user types: a longer text set from code is kept whole, as in VB.
class VbTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit VbTextBox(QWidget *parent = nullptr);
    void setText(const QString &text);
    void setMaxLength(int characters); // 0: no limit
    int maxLength() const { return m_maxLength; }
    void onChange(Handler h) { m_change.set(std::move(h)); }
    // Runs when the focus moves to another control of the window; not when the window is deactivated or a
    // popup opens.
    void onLostFocus(Handler h) { m_lostFocus.set(std::move(h)); }
    void raiseLostFocus() { m_lostFocus.raise(); }
    // Receives each typed character as its character code (13 for Enter, 8 for Backspace); returns the code
    // to use, 0 swallows the key.
    void onKeyPress(std::function<int(int keyAscii)> h) { m_keyPress = std::move(h); }
protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
private:
    HandlerSlot m_change;
    HandlerSlot m_lostFocus;
    std::function<int(int)> m_keyPress;
    int m_maxLength = 0;
    QString m_lastText; // the text before the edit that is being validated
    friend class MaxLengthValidator;
};

// A slider (common-controls Slider). Change runs when the value changes, from code or from the user; Scroll
// while the user drags. Setting Min or Max moves the value into the range without running Change.
class VbSlider : public QSlider {
    Q_OBJECT
public:
    explicit VbSlider(QWidget *parent = nullptr);
    int value() const { return QSlider::value(); }
    void setValue(int value);
    int min() const { return minimum(); }
    int max() const { return maximum(); }
    void setMin(int value);
    void setMax(int value);
    void onChange(Handler h) { m_change.set(std::move(h)); }
    void onScroll(Handler h) { m_scroll.set(std::move(h)); }
private:
    HandlerSlot m_change;
    HandlerSlot m_scroll;
    bool m_silent = false;
};

// A tab strip (common-controls TabStrip): tabs numbered from 1, each with a caption and a Tag. A strip with
// tabs always has one selected; the first added tab becomes selected without Click. Click runs when the
// selected tab changes.
class VbTabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit VbTabStrip(QWidget *parent = nullptr);
    int addTab(const QString &caption, const QVariant &tag = QVariant()); // returns the new tab's number
    void clear();
    int tabCount() const { return count(); }
    QString tabCaption(int tab) const { return tabText(tab - 1); }
    void setTabCaption(int tab, const QString &caption) { setTabText(tab - 1, caption); }
    QVariant tag(int tab) const { return tabData(tab - 1); }
    void setTag(int tab, const QVariant &tag) { setTabData(tab - 1, tag); }
    int selectedTab() const { return currentIndex() + 1; } // 0 when the strip has no tabs
    void setSelectedTab(int tab);
    void onClick(Handler h) { m_click.set(std::move(h)); }
protected:
    void initStyleOption(QStyleOptionTab *option, int tabIndex) const override;
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
private:
    // What a tab's look and size depend on. Qt works each tab's look out anew at every paint, shaping its
    // caption to see whether it must be shortened, and its size at every resize of the strip; while the strip
    // is only resized and repainted, nothing of that changes.
    struct TabInputs {
        quint64 events = 0; // the events the strip had been sent
        QString text;
        QFont font;
        QColor textColor;
        QSize iconSize;
        qint64 palette = 0;
        int state = 0, direction = 0, current = -1, count = 0, firstShown = -1, lastShown = -1;
        int shape = 0, elide = 0;
        bool enabled = false, documentMode = false, focus = false;
        const QStyle *style = nullptr;
        bool operator==(const TabInputs &) const = default;
    };
    struct TabLook {
        TabInputs inputs;
        QRect rect;
        QStyleOptionTab option;
    };
    struct TabSize {
        TabInputs inputs;
        QSize size;
        bool known = false;
    };
    bool keepsLooks(int index) const;
    TabInputs inputsOf(int index) const;
    QSize keptSize(std::vector<TabSize> &kept, int index, const std::function<QSize()> &measure) const;
    HandlerSlot m_click;
    bool m_filling = false;
    bool m_painting = false;
    mutable bool m_measuringMinimum = false;
    quint64 m_events = 0;
    mutable std::vector<TabLook> m_looks;
    mutable std::vector<TabSize> m_sizes, m_minimumSizes;
};

} // namespace vantrel::platform

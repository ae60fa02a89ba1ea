/*
 * Turns Qt's change signals into the single stored handler of each control, so a value set from
 * code and one set by the user reach the handler along the same path, synchronously. List edits
 * and range changes hold a flag through Filling while they run, and the signal handlers test that
 * flag before raising anything. The tab strip additionally keeps the looks and sizes Qt has worked
 * out, each beside the inputs it was made from, and reuses them while those inputs compare equal.
 * The free functions mark controls with name and index and choose a text colour to go with a back
 * colour.
 */
#include "platform/vbwidgets.h"

#include "platform/programstyle.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QKeyEvent>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <utility>

namespace vantrel::platform {

namespace {
const char *const kIndexProperty = "vbIndex";
constexpr int kItemDataRole = Qt::UserRole + 1;

// Sets a flag for the lifetime of the object.
class Filling {
public:
    // The previous value is saved before the flag is set, so a nested scope hands back the outer
    // scope's true instead of ending the silence early. The flag is held by reference and must
    // outlive this object.
    explicit Filling(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~Filling() { m_flag = m_old; }
private:
    bool &m_flag;
    bool m_old;
};
} // namespace

void setControlName(QObject *control, const QString &name, int index)
{
    control->setObjectName(name);
    control->setProperty(kIndexProperty, index);
}

int controlIndex(const QObject *control)
{
    const QVariant v = markOf(control, kIndexProperty);
    // A control that was never given an index reads the same as one outside an array.
    return v.isValid() ? v.toInt() : -1;
}

QVariant markOf(const QObject *control, const char *name)
{
    const QList<QByteArray> names = control->dynamicPropertyNames();
    // QByteArray compares with a C string by content, so the name need not be the same pointer
    // that set the mark.
    for (const QByteArray &n : names)
        if (n == name)
            return control->property(name);
    return QVariant();
}

// --- combo box -------------------------------------------------------------------------------------------

VbComboBox::VbComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    // Removing an entry above the selected one also changes the current index, so m_filling must
    // be tested here and not only where entries are added.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            m_click.raise();
    });
}

void VbComboBox::addItem(const QString &text, qint32 itemData)
{
    Filling f(m_filling);
    const int before = currentIndex();
    QComboBox::addItem(text, QVariant());
    // The number has a role of its own, leaving the user data that QComboBox::addItem sets empty.
    // The new entry is the last one, hence count() - 1.
    QComboBox::setItemData(count() - 1, itemData, kItemDataRole);
    if (before < 0)
        setCurrentIndex(-1); // Qt selects the first entry of an empty box; a list starts without a selection
}

void VbComboBox::removeItem(int index)
{
    Filling f(m_filling);
    // Has to be read before the removal: Qt then selects a neighbouring entry, which the reset to
    // -1 undoes. The flag is still set at that point, so losing the selection runs no Click.
    const bool wasSelected = index == currentIndex();
    QComboBox::removeItem(index);
    if (wasSelected)
        setCurrentIndex(-1);
}

void VbComboBox::clear()
{
    Filling f(m_filling);
    QComboBox::clear();
}

qint32 VbComboBox::itemData(int index) const
{
    // An index outside the list yields an invalid variant and therefore 0.
    return QComboBox::itemData(index, kItemDataRole).toInt();
}

void VbComboBox::setItemData(int index, qint32 value) { QComboBox::setItemData(index, value, kItemDataRole); }

void VbComboBox::setListIndex(int index)
{
    // An index outside the list leaves the selection alone; passed on to Qt, one past the end
    // would clear it.
    if (index < -1 || index >= count() || index == currentIndex())
        return;
    setCurrentIndex(index);
}

// --- list box --------------------------------------------------------------------------------------------

VbListBox::VbListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, &VbListBox::selectionMoved);
}

void VbListBox::selectionMoved()
{
    // Compares the selected row with the remembered one, because Qt's signal does not say which
    // row it was. m_index follows even while filling; only the Click is held back. It is stored
    // before the Click runs, so a handler that reads listIndex() or selects another row works from
    // the new state.
    const QList<QListWidgetItem *> selected = selectedItems();
    const int index = selected.isEmpty() ? -1 : row(selected.first());
    if (index == m_index)
        return;
    m_index = index;
    if (!m_filling)
        m_click.raise();
}

void VbListBox::addItem(const QString &text, qint32 itemData)
{
    Filling f(m_filling);
    auto *item = new QListWidgetItem(text);
    item->setData(kItemDataRole, itemData);
    QListWidget::addItem(item);
}

void VbListBox::removeItem(int index)
{
    Filling f(m_filling);
    // takeItem gives up ownership, so the item is deleted here; for an index outside the list it
    // returns null and nothing is deleted.
    delete takeItem(index);
    // When a row above the selected one goes, the same item stays selected under a lower number,
    // so the index is read again by hand: with row 2 selected, removing row 0 must bring m_index
    // to 1.
    selectionMoved();
}

void VbListBox::clear()
{
    Filling f(m_filling);
    QListWidget::clear();
    // A stale row here would make a later selection of that same row look unchanged and lose its
    // Click.
    m_index = -1;
}

QString VbListBox::list(int index) const
{
    // Qt returns null for a row outside the list, which is how text() becomes empty when
    // listIndex() is -1.
    const QListWidgetItem *it = item(index);
    return it ? it->text() : QString();
}

qint32 VbListBox::itemData(int index) const
{
    const QListWidgetItem *it = item(index);
    return it ? it->data(kItemDataRole).toInt() : 0;
}

void VbListBox::setItemData(int index, qint32 value)
{
    if (QListWidgetItem *it = item(index))
        it->setData(kItemDataRole, value);
}

int VbListBox::listIndex() const { return m_index; }

void VbListBox::setListIndex(int index)
{
    if (index < -1 || index >= count() || index == m_index)
        return;
    // clearSelection leaves Qt's current row where it was. Naming ClearAndSelect makes sure the
    // row is selected again even if it is still the current one.
    if (index < 0)
        clearSelection();
    else
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

// --- check box -------------------------------------------------------------------------------------------

VbCheckBox::VbCheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::stateChanged, this, [this] { m_click.raise(); });
}

int VbCheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
    }
}

void VbCheckBox::setValue(int value)
{
    if (value == vbGrayed)
        setTristate(true);
    // Any value other than 1 or 2 unchecks the box, -1 included.
    setCheckState(value == vbChecked ? Qt::Checked : value == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

// A grayed box becomes checked at the user's next click. Once setValue(vbGrayed) has made the box
// tristate, Qt's own step would lead the user through the gray state as well.
void VbCheckBox::nextCheckState() { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }

// --- option buttons --------------------------------------------------------------------------------------

VbOptionButton::VbOptionButton(const QString &caption, QWidget *parent) : QRadioButton(caption, parent)
{
    // The button that loses the selection also emits toggled, with false; ignoring it leaves one
    // Click for each change of choice.
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_click.raise();
    });
}

void VbOptionButton::setValue(bool value)
{
    if (value) {
        setChecked(true);
    } else if (isChecked()) {
        // An exclusive button refuses to be switched off; a form may still leave its group without a choice.
        setAutoExclusive(false);
        setChecked(false);
        // Restored so that the next selection deselects the siblings again. Switching off runs no
        // Click, because toggled(false) is not passed on.
        setAutoExclusive(true);
    }
}

VbOptionButton *VbOptionGroup::add(const QString &name, int index, const QString &caption, QWidget *parent)
{
    auto *b = new VbOptionButton(caption, parent);
    setControlName(b, name, index);
    m_members.push_back({index, b});
    // The lambda keeps the group's address, so the group must stay in place for as long as its
    // buttons can be clicked. It reads m_handler at the click, so the group's handler may be set
    // before or after the members are added. A handler set on the button itself would replace this
    // one.
    b->onClick([this, index] {
        if (m_handler)
            m_handler(index);
    });
    return b;
}

VbOptionButton *VbOptionGroup::button(int index) const
{
    // With a duplicate index the member added first is found. A button that has been destroyed
    // leaves a null pointer in its entry.
    for (const Member &m : m_members)
        if (m.index == index)
            return m.button;
    return nullptr;
}

int VbOptionGroup::selectedIndex() const
{
    for (const Member &m : m_members)
        if (m.button && m.button->isChecked())
            return m.index;
    return -1;
}

std::vector<int> VbOptionGroup::indices() const
{
    // Entries stay after their button is destroyed, so an index listed here can still give nullptr
    // from button().
    std::vector<int> result;
    for (const Member &m : m_members)
        result.push_back(m.index);
    return result;
}

// --- text box --------------------------------------------------------------------------------------------

// Refuses a typed edit that makes the text longer than the limit; a text that is already longer may still
// be shortened.
class MaxLengthValidator : public QValidator {
public:
    explicit MaxLengthValidator(VbTextBox *box) : QValidator(box), m_box(box) {}
    State validate(QString &input, int &) const override
    {
        // With a limit of 5, going from 5 to 6 characters is Invalid, while going from 8 to 7 is
        // Acceptable although 7 is still above the limit.
        const int limit = m_box->m_maxLength;
        if (limit > 0 && input.size() > limit && input.size() > m_box->m_lastText.size())
            return Invalid;
        return Acceptable;
    }
private:
    VbTextBox *m_box;
};

VbTextBox::VbTextBox(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new MaxLengthValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Stored before the handler runs: if the handler sets another text, the nested signal
        // stores that one and nothing here overwrites it afterwards. Validation comes before this
        // signal, so the validator still sees the earlier text.
        m_lastText = t;
        m_change.raise();
    });
}

void VbTextBox::setText(const QString &text)
{
    // Returning early also keeps the cursor, the selection and the undo history, which
    // QLineEdit::setText resets.
    if (text == QLineEdit::text())
        return;
    QLineEdit::setText(text);
}

// Kept apart from QLineEdit's own maximum length, which would cut a longer text. A negative number
// means no limit.
void VbTextBox::setMaxLength(int characters) { m_maxLength = std::max(0, characters); }

void VbTextBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        m_lostFocus.raise();
}

void VbTextBox::keyPressEvent(QKeyEvent *event)
{
    if (!m_keyPress) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Works out the code to offer to the handler. Keys without a printable character, such as the
    // arrows or Delete, stay at 0 and go straight to Qt.
    int code = 0;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        code = 13;
    else if (event->key() == Qt::Key_Backspace)
        code = 8;
    else if (event->text().size() == 1 && event->text().at(0).isPrint())
        code = event->text().at(0).unicode();
    if (code == 0) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int result = m_keyPress(code);
    if (result == 0) {
        // Accepting the event keeps the swallowed key from travelling on to the parent, where
        // Enter could press a dialog's default button.
        event->accept();
        return;
    }
    // A changed character is typed through a new event carrying only text: a handler that turns 97
    // (a) into 65 (A) gets "A" inserted. A different result below 32 is not typed; the original
    // key is handled instead.
    if (result != code && result >= 32) {
        QKeyEvent replaced(QEvent::KeyPress, 0, event->modifiers(), QString(QChar(result)));
        QLineEdit::keyPressEvent(&replaced);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// --- slider ----------------------------------------------------------------------------------------------

VbSlider::VbSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    connect(this, &QSlider::valueChanged, this, [this] {
        if (!m_silent)
            m_change.raise();
    });
    connect(this, &QSlider::sliderMoved, this, [this] { m_scroll.raise(); });
}

void VbSlider::setValue(int value) { QSlider::setValue(value); }

void VbSlider::setMin(int value)
{
    // With the value at 5, a minimum of 10 makes Qt move the value to 10 and emit valueChanged,
    // which the flag keeps from the handler. A minimum above the maximum raises the maximum with
    // it.
    Filling f(m_silent);
    setMinimum(value);
}

void VbSlider::setMax(int value)
{
    Filling f(m_silent);
    setMaximum(value);
}

// --- tab strip -------------------------------------------------------------------------------------------

VbTabStrip::VbTabStrip(QWidget *parent) : QTabBar(parent)
{
    // QWidget::setStyle does not take ownership, so the style has to outlive the strip.
    setStyle(programStyle());
    // A click takes the focus, so that the box being typed in runs its focus-lost step before the Click.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QTabBar::currentChanged, this, [this] {
        if (!m_filling)
            m_click.raise();
    });
}

int VbTabStrip::addTab(const QString &caption, const QVariant &tag)
{
    Filling f(m_filling);
    const int i = QTabBar::addTab(caption);
    setTabData(i, tag);
    // Callers count tabs from 1, Qt from 0. The first tab's automatic selection happens while the
    // flag is set.
    return i + 1;
}

void VbTabStrip::clear()
{
    Filling f(m_filling);
    // Removing the selected tab makes Qt select another or, at the end, none; the flag keeps these
    // steps from running Click.
    while (count() > 0)
        removeTab(count() - 1);
}

void VbTabStrip::setSelectedTab(int tab)
{
    if (tab < 1 || tab > count() || tab == selectedTab())
        return;
    setCurrentIndex(tab - 1);
}

// Every event but a paint, a resize or a move may change what Qt keeps of the pointer and the mouse buttons
// (the tab under the pointer, the tab pressed), so any other event makes the tabs' looks and sizes be worked
// out again; everything else they depend on is compared (TabInputs). Looks are kept only for tabs being
// painted.
bool VbTabStrip::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::Paint:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
        break;
    default:
        // The counter is itself one of the compared inputs, so a single increment outdates what is
        // kept for every tab.
        ++m_events;
    }
    return QTabBar::event(e);
}

void VbTabStrip::paintEvent(QPaintEvent *e)
{
    m_painting = true;
    QTabBar::paintEvent(e);
    m_painting = false;
}

// Tabs with an icon or a button, and strips in a tab widget, are worked out by Qt every time.
bool VbTabStrip::keepsLooks(int index) const
{
    return index >= 0 && index < count() && tabIcon(index).isNull() && !tabButton(index, LeftSide)
        && !tabButton(index, RightSide) && !qobject_cast<const QTabWidget *>(parentWidget());
}

VbTabStrip::TabInputs VbTabStrip::inputsOf(int index) const
{
    TabInputs in;
    // A style may draw the first and last visible tabs differently, so hiding a neighbour has to
    // count as a change. Whatever else a look or size comes to depend on must be added to
    // TabInputs and filled in here, or an outdated result is reused.
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i)) {
            if (in.firstShown < 0)
                in.firstShown = i;
            in.lastShown = i;
        }
    // What a style option takes from the strip itself (QStyleOption::initFrom), read directly.
    const QWidget *w = window();
    in.events = m_events;
    in.text = tabText(index);
    in.font = font();
    in.textColor = tabTextColor(index);
    in.iconSize = iconSize();
    in.palette = palette().cacheKey();
    // One bit for each condition: an enabled strip in the active window, with the pointer
    // elsewhere and the other conditions false, gives 1 + 2 = 3.
    in.state = int(isEnabled()) | int(isActiveWindow()) << 1 | int(underMouse()) << 2
        | int(w && w->testAttribute(Qt::WA_KeyboardFocusChange)) << 3 | int(isWindow()) << 4;
    in.direction = int(layoutDirection());
    in.current = currentIndex();
    in.count = count();
    in.shape = int(shape());
    in.elide = int(elideMode());
    in.enabled = isTabEnabled(index);
    in.documentMode = documentMode();
    in.focus = hasFocus();
    in.style = style();
    return in;
}

void VbTabStrip::initStyleOption(QStyleOptionTab *option, int tabIndex) const
{
    if (!m_painting || !option || !keepsLooks(tabIndex)) {
        QTabBar::initStyleOption(option, tabIndex);
        return;
    }
    // Kept looks go by position, so a different number of tabs discards them all.
    if (m_looks.size() != size_t(count()))
        m_looks.assign(size_t(count()), TabLook{});
    TabLook &look = m_looks[size_t(tabIndex)];
    TabInputs now = inputsOf(tabIndex);
    const QRect rect = tabRect(tabIndex);
    // The rectangle is compared for looks only and is not part of TabInputs: a resize can move a
    // tab without making its size hint wrong.
    if (!(look.inputs == now) || look.rect != rect) {
        QTabBar::initStyleOption(&look.option, tabIndex);
        look.inputs = std::move(now);
        look.rect = rect;
    }
    *option = look.option;
}

QSize VbTabStrip::keptSize(std::vector<TabSize> &kept, int index, const std::function<QSize()> &measure) const
{
    if (kept.size() != size_t(count()))
        kept.assign(size_t(count()), TabSize{});
    // This refers into the vector, so measure must not cause the same vector to be reassigned.
    TabSize &k = kept[size_t(index)];
    TabInputs now = inputsOf(index);
    if (!k.known || !(k.inputs == now)) {
        k.size = measure();
        k.inputs = std::move(now);
        k.known = true;
    }
    return k.size;
}

QSize VbTabStrip::tabSizeHint(int index) const
{
    // While the smallest size is measured, Qt marks the tab and shortens its caption for the while.
    if (m_measuringMinimum || !keepsLooks(index))
        return QTabBar::tabSizeHint(index);
    return keptSize(m_sizes, index, [&] { return QTabBar::tabSizeHint(index); });
}

QSize VbTabStrip::minimumTabSizeHint(int index) const
{
    if (!keepsLooks(index))
        return QTabBar::minimumTabSizeHint(index);
    return keptSize(m_minimumSizes, index, [&] {
        // Qt's minimum measurement calls the virtual tabSizeHint. The flag sends that call past
        // m_sizes, which would otherwise keep the shortened caption's size as the normal one.
        const bool measuring = std::exchange(m_measuringMinimum, true);
        const QSize size = QTabBar::minimumTabSizeHint(index);
        m_measuringMinimum = measuring;
        return size;
    });
}

namespace {
double relativeLuminance(const QColor &c)
{
    // Undoes the sRGB curve of each channel before weighting. The weights add up to 1, so black
    // gives 0 and white 1.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

bool takesBase(const QWidget *w)
{
    // Subclasses match too, so the text, combo and list boxes above count as drawing on the
    // palette's Base.
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractItemView *>(w);
}
} // namespace

QColor readableTextColour(const QColor &background)
{
    // Contrast with black is (L + 0.05) / 0.05, with white 1.05 / (L + 0.05): equal at L = 0.179.
    return relativeLuminance(background) > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

void setBackColour(QWidget *control, const QColor &colour)
{
    if (!control)
        return;
    const QColor text = readableTextColour(colour);
    // Three parts text to two parts background in each channel: black on white gives (0 * 3 + 255
    // * 2) / 5 = 102, a mid grey.
    const QColor disabledText((text.red() * 3 + colour.red() * 2) / 5, (text.green() * 3 + colour.green() * 2) / 5,
                              (text.blue() * 3 + colour.blue() * 2) / 5);
    const bool base = takesBase(control);
    QPalette pal = control->palette();
    // All three groups are set, since a colour given to the active group alone would disappear
    // when the window loses activation.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor &t = group == QPalette::Disabled ? disabledText : text;
        if (base) {
            pal.setColor(group, QPalette::Base, colour);
            pal.setColor(group, QPalette::Text, t);
            pal.setColor(group, QPalette::ButtonText, t); // a drop-down list draws its entry as button text
        } else {
            pal.setColor(group, QPalette::Window, colour);
            pal.setColor(group, QPalette::WindowText, t);
        }
    }
    control->setPalette(pal);
    // A plain widget does not paint its window colour by itself inside a parent; input boxes and
    // lists fill their base on their own.
    if (!base)
        control->setAutoFillBackground(true);
}

} // namespace vantrel::platform

// The VB rules of the widget wrappers, once for every kind of control: a set from code runs the handler once
// and only on a change; clearing and adding run nothing; the first added entry selects nothing.
#include "platform/keys.h"
#include "platform/programstyle.h"
#include "platform/vbwidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPainter>
#include <QProxyStyle>
#include <QToolButton>
#include <QLineEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace vantrel::platform;

namespace {

// One kind of control seen through the same few operations.
struct Kind {
    const char *name;
    std::function<QWidget *(int &clicks)> make;
    std::function<void(QWidget *)> fill;     // adds entries (nothing for controls without a list)
    std::function<void(QWidget *)> clear;    // empties the list (nothing for controls without a list)
    std::function<int(QWidget *)> value;     // the current selection or value
    std::function<void(QWidget *, int)> set; // sets it from code
    int noSelection;                         // the value after the first entries were added
    int other;                               // a value different from noSelection
};

template <class W> W *as(QWidget *w) { return static_cast<W *>(w); }

std::vector<Kind> kinds()
{
    return {
        {"combo",
         [](int &n) { auto *c = new VbComboBox; c->onClick([&n] { ++n; }); return c; },
         [](QWidget *w) { for (auto t : {"a", "b", "c"}) as<VbComboBox>(w)->addItem(t); },
         [](QWidget *w) { as<VbComboBox>(w)->clear(); },
         [](QWidget *w) { return as<VbComboBox>(w)->listIndex(); },
         [](QWidget *w, int v) { as<VbComboBox>(w)->setListIndex(v); }, -1, 2},
        {"list",
         [](int &n) { auto *c = new VbListBox; c->onClick([&n] { ++n; }); return c; },
         [](QWidget *w) { for (auto t : {"a", "b", "c"}) as<VbListBox>(w)->addItem(t); },
         [](QWidget *w) { as<VbListBox>(w)->clear(); },
         [](QWidget *w) { return as<VbListBox>(w)->listIndex(); },
         [](QWidget *w, int v) { as<VbListBox>(w)->setListIndex(v); }, -1, 1},
        {"tab strip (the first tab is selected, as in a strip that has tabs)",
         [](int &n) { auto *c = new VbTabStrip; c->onClick([&n] { ++n; }); return c; },
         [](QWidget *w) { for (auto t : {"a", "b", "c"}) as<VbTabStrip>(w)->addTab(t); },
         [](QWidget *w) { as<VbTabStrip>(w)->clear(); },
         [](QWidget *w) { return as<VbTabStrip>(w)->selectedTab(); },
         [](QWidget *w, int v) { as<VbTabStrip>(w)->setSelectedTab(v); }, 1, 3},
        {"check box",
         [](int &n) { auto *c = new VbCheckBox; c->onClick([&n] { ++n; }); return c; },
         [](QWidget *) {}, [](QWidget *) {},
         [](QWidget *w) { return as<VbCheckBox>(w)->value(); },
         [](QWidget *w, int v) { as<VbCheckBox>(w)->setValue(v); }, vbUnchecked, vbChecked},
        {"slider",
         [](int &n) { auto *c = new VbSlider; c->setMax(100); c->onChange([&n] { ++n; }); return c; },
         [](QWidget *) {}, [](QWidget *) {},
         [](QWidget *w) { return as<VbSlider>(w)->value(); },
         [](QWidget *w, int v) { as<VbSlider>(w)->setValue(v); }, 0, 40},
        {"text box (value = length of the text)",
         [](int &n) { auto *c = new VbTextBox; c->onChange([&n] { ++n; }); return c; },
         [](QWidget *) {}, [](QWidget *) {},
         [](QWidget *w) { return int(as<VbTextBox>(w)->text().size()); },
         [](QWidget *w, int v) { as<VbTextBox>(w)->setText(QString(v, QLatin1Char('x'))); }, 0, 3},
    };
}

} // namespace

TEST(VbWidgets, RulesForEveryKind)
{
    for (const Kind &k : kinds()) {
        SCOPED_TRACE(k.name);
        int clicks = 0;
        std::unique_ptr<QWidget> w(k.make(clicks));
        k.fill(w.get());
        EXPECT_EQ(k.value(w.get()), k.noSelection) << "after adding";
        EXPECT_EQ(clicks, 0) << "adding runs no handler";
        k.set(w.get(), k.other);
        EXPECT_EQ(k.value(w.get()), k.other);
        EXPECT_EQ(clicks, 1) << "a set from code runs the handler once";
        k.set(w.get(), k.other);
        EXPECT_EQ(clicks, 1) << "setting the value it has runs nothing";
        k.set(w.get(), k.noSelection);
        EXPECT_EQ(clicks, 2) << "setting it back is a change again";
        k.set(w.get(), k.other);
        k.clear(w.get());
        k.fill(w.get());
        EXPECT_EQ(clicks, 3) << "clearing and refilling run nothing";
    }
}

TEST(VbWidgets, ComboHandlerMayRefillItsOwnBoxAndKeepsItemData)
{
    // As in the design window: the handler refills its box and selects the former entry again; that
    // selection runs the handler once more, which the form's own flag keeps from refilling again.
    VbComboBox combo;
    int clicks = 0;
    bool refilling = false;
    combo.onClick([&] {
        ++clicks;
        if (refilling)
            return;
        refilling = true;
        const QString chosen = combo.text();
        combo.clear();
        for (int f : {100, 200, 500})
            combo.addItem(QString::number(f) + " N", f);
        for (int i = 0; i < combo.listCount(); ++i)
            if (combo.list(i) == chosen)
                combo.setListIndex(i);
        refilling = false;
    });
    for (int f : {100, 200, 500})
        combo.addItem(QString::number(f) + " N", f);
    combo.setListIndex(2);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(combo.listIndex(), 2);
    EXPECT_EQ(combo.itemData(2), 500);
    EXPECT_EQ(combo.text(), "500 N");
    combo.removeItem(2);
    EXPECT_EQ(combo.listIndex(), -1) << "removing the selected entry leaves none selected";
    EXPECT_EQ(clicks, 2);
}

TEST(VbWidgets, UserActionsRunTheSameHandlers)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *check = new VbCheckBox("c");
    int checkClicks = 0;
    check->onClick([&] { ++checkClicks; });
    layout->addWidget(check);
    VbOptionGroup group;
    std::vector<int> chosen;
    group.onClick([&](int i) { chosen.push_back(i); });
    for (int i = 0; i < 3; ++i)
        layout->addWidget(group.add("optX", i, QString::number(i), &window));
    window.show();

    QTest::mouseClick(check, Qt::LeftButton);
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(checkClicks, 2);
    EXPECT_EQ(check->value(), vbUnchecked);

    QTest::mouseClick(group[1], Qt::LeftButton);
    QTest::mouseClick(group[1], Qt::LeftButton); // already selected: no change
    group[2]->setValue(true);
    group[2]->setValue(true);
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
    EXPECT_FALSE(group[1]->value());
    EXPECT_EQ(group.selectedIndex(), 2);
    group[2]->setValue(false); // a form may leave the group without a choice
    EXPECT_EQ(group.selectedIndex(), -1);
    EXPECT_EQ(chosen.size(), 2u);
    EXPECT_EQ(controlIndex(group[2]), 2);
}

TEST(VbWidgets, TextBoxMaxLengthLimitsTypingOnly)
{
    VbTextBox box;
    box.setMaxLength(8);
    box.show();
    QTest::keyClicks(&box, "abcdefghij");
    EXPECT_EQ(box.text(), "abcdefgh");
    box.setText("LongerName10");
    EXPECT_EQ(box.text(), "LongerName10") << "a longer text from code is kept whole";
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "LongerName1") << "and can still be shortened";
    QTest::keyClicks(&box, "x");
    EXPECT_EQ(box.text(), "LongerName1");
}

TEST(VbWidgets, KeyPressFilterSeesCodesAndSwallowsZero)
{
    VbTextBox box;
    std::vector<int> seen;
    box.onKeyPress([&](int key) {
        seen.push_back(key);
        if (key == ',')
            return int('.');
        return (key >= '0' && key <= '9') || key == '.' || key == 8 ? key : 0;
    });
    box.show();
    QTest::keyClicks(&box, "1a,5");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), "1.5");
    EXPECT_EQ(seen, (std::vector<int>{'1', 'a', ',', '5', 13}));
}

TEST(VbWidgets, TabMovesFocusAndRunsLostFocusAlsoInAnInactiveWindow)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new VbTextBox;
    auto *second = new VbTextBox;
    layout->addWidget(first);
    layout->addWidget(second);
    int lost = 0;
    first->onLostFocus([&] { ++lost; });
    window.show(); // offscreen: never the active window
    first->setFocus();
    sendTab(&window);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(window.focusWidget(), second);
}

// A click on a tab takes the focus, as a VB tab strip does: the box being typed in loses it (and runs its
// focus-lost step) before the tab strip's Click.
TEST(VbWidgets, TabClickTakesTheFocusBeforeItsClick)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new VbTextBox;
    auto *tabs = new VbTabStrip;
    tabs->addTab("one");
    tabs->addTab("two");
    layout->addWidget(box);
    layout->addWidget(tabs);
    std::vector<QString> order;
    struct FocusLost : QObject {
        std::vector<QString> &order;
        explicit FocusLost(std::vector<QString> &o) : order(o) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::FocusOut)
                order.push_back("lost");
            return false;
        }
    } filter(order);
    box->installEventFilter(&filter);
    tabs->onClick([&] { order.push_back("click"); });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(order, (std::vector<QString>{"lost", "click"}));
    EXPECT_EQ(tabs->selectedTab(), 2);
}

namespace {
int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// A window and everything in it drawn in one style.
void drawAllIn(QWidget &window, QStyle *style)
{
    window.setStyle(style);
    for (QWidget *w : window.findChildren<QWidget *>())
        w->setStyle(style);
}

// Both windows in dark colours.
void darken(QWidget &kept, QWidget &plain)
{
    QPalette dark = kept.palette();
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Light, QColor(90, 90, 90));
    dark.setColor(QPalette::Dark, QColor(10, 10, 10));
    kept.setPalette(dark);
    plain.setPalette(dark);
}

// The worst difference between a widget drawn in the program's style and its twin in the desktop's style,
// over three paints: a picture is made the second time a caption or tab is drawn and used from the third.
int worstOfThreePaints(QWidget &kept, QWidget &plain)
{
    int worst = 0;
    for (int paint = 0; paint < 3; ++paint)
        worst = std::max(worst, largestDifference(kept.grab().toImage().convertToFormat(QImage::Format_RGB32),
                                                  plain.grab().toImage().convertToFormat(QImage::Format_RGB32)));
    return worst;
}

// A window in the program's style against its twin in the desktop's, pixel for pixel, in light and then in
// dark colours.
void expectAlikeLightAndDark(QWidget &kept, QWidget &plain)
{
    EXPECT_EQ(worstOfThreePaints(kept, plain), 0) << "light";
    darken(kept, plain);
    EXPECT_EQ(worstOfThreePaints(kept, plain), 0) << "dark";
}
} // namespace

// A tab strip draws each tab from a kept picture; what it shows must be what the style draws for the tab's
// present caption, selection, state and colours, compared with a plain tab bar beside it.
TEST(VbWidgets, TabStripShowsWhatTheStyleDrawsForEachState)
{
    VbTabStrip strip;
    QTabBar plain;
    for (QTabBar *bar : {static_cast<QTabBar *>(&strip), &plain}) {
        bar->setExpanding(false);
        for (const char *caption : {"Page 1", "Page 2", "Page 3", "Page 4"})
            bar->addTab(QString::fromLatin1(caption));
        bar->resize(520, bar->sizeHint().height());
    }
    auto sameAsPlain = [&](const char *what) {
        // Antialiased edges drawn into a transparent picture and then onto the strip may round differently.
        if (const int worst = worstOfThreePaints(strip, plain); worst > 3)
            return testing::AssertionFailure() << what << ": a pixel differs by " << worst;
        return testing::AssertionSuccess();
    };
    EXPECT_TRUE(sameAsPlain("first tab selected"));
    for (int i : {2, 3, 1}) {
        strip.setCurrentIndex(i);
        plain.setCurrentIndex(i);
        EXPECT_TRUE(sameAsPlain("another tab selected")) << i;
    }
    // A caption of the same width: only the text tells the pictures apart.
    strip.setTabText(1, QStringLiteral("Page 9"));
    plain.setTabText(1, QStringLiteral("Page 9"));
    ASSERT_EQ(strip.tabRect(1).size(), plain.tabRect(1).size());
    EXPECT_TRUE(sameAsPlain("a caption changed"));
    QPalette dark = strip.palette();
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::Button, QColor(50, 50, 50));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    strip.setPalette(dark);
    plain.setPalette(dark);
    EXPECT_TRUE(sameAsPlain("dark colours"));
    strip.setEnabled(false);
    plain.setEnabled(false);
    EXPECT_TRUE(sameAsPlain("disabled"));
}

namespace {
// A tab strip that, at every tab it paints, also has Qt work the tab's look out anew and notes where the look
// the strip used differs from it.
struct CheckedStrip : VbTabStrip {
    mutable QStringList differences;
    mutable int looks = 0;
    void initStyleOption(QStyleOptionTab *option, int tabIndex) const override
    {
        VbTabStrip::initStyleOption(option, tabIndex);
        QStyleOptionTab fresh;
        QTabBar::initStyleOption(&fresh, tabIndex);
        ++looks;
        auto differs = [&](const char *field, bool same) {
            if (!same)
                differences << QStringLiteral("tab %1: %2").arg(tabIndex).arg(QLatin1String(field));
        };
        differs("state", option->state == fresh.state);
        differs("rect", option->rect == fresh.rect);
        differs("text", option->text == fresh.text);
        differs("palette", option->palette == fresh.palette);
        differs("position", option->position == fresh.position);
        differs("selected position", option->selectedPosition == fresh.selectedPosition);
        differs("shape", option->shape == fresh.shape);
        differs("features", option->features == fresh.features);
        differs("direction", option->direction == fresh.direction);
        differs("document mode", option->documentMode == fresh.documentMode);
        differs("font", option->fontMetrics.height() == fresh.fontMetrics.height());
        differs("icon size", option->iconSize == fresh.iconSize);
        differs("index", option->tabIndex == fresh.tabIndex && option->row == fresh.row);
    }
    // Where the sizes the strip keeps for its tabs differ from those Qt measures now.
    QStringList sizeDifferences() const
    {
        QStringList found;
        for (int i = 0; i < count(); ++i) {
            if (tabSizeHint(i) != QTabBar::tabSizeHint(i))
                found << QStringLiteral("tab %1: size").arg(i);
            if (minimumTabSizeHint(i) != QTabBar::minimumTabSizeHint(i))
                found << QStringLiteral("tab %1: smallest size").arg(i);
        }
        return found;
    }
};
} // namespace

// A tab strip keeps each tab's look between paints and its size between layouts; after whatever happens to
// it (the pointer over a tab, a tab pressed, captions, colours and fonts, tabs disabled or hidden, a narrower
// strip that scrolls its tabs), every tab it paints must look, and every tab measure, as Qt works it out for
// that moment.
TEST(VbWidgets, TabStripLooksAreWhatQtWorksOutAfterEveryChange)
{
    QWidget window;
    auto *strip = new CheckedStrip;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(strip);
    for (const char *caption : {"Customer data", "Forces", "Application/Type", "Optimization", "EALN", "V203"})
        strip->addTab(QString::fromLatin1(caption));
    window.resize(700, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto hover = [&](int tab) {
        const QPoint at = strip->tabRect(tab).center();
        QHoverEvent move(QEvent::HoverMove, at, strip->mapToGlobal(at), at);
        QApplication::sendEvent(strip, &move);
    };
    const std::vector<std::pair<const char *, std::function<void()>>> steps{
        {"shown", [] {}},
        {"pointer over a tab", [&] { hover(1); }},
        {"pointer over another tab", [&] { hover(3); }},
        {"pointer gone", [&] {
             QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), strip->tabRect(3).center());
             QApplication::sendEvent(strip, &leave);
         }},
        {"tab pressed", [&] { QTest::mousePress(strip, Qt::LeftButton, {}, strip->tabRect(2).center()); }},
        {"tab released", [&] { QTest::mouseRelease(strip, Qt::LeftButton, {}, strip->tabRect(2).center()); }},
        {"focus", [&] { strip->setFocus(); }},
        {"caption changed", [&] { strip->setTabCaption(2, QStringLiteral("Kräfte")); }},
        {"caption colour", [&] { strip->setTabTextColor(1, Qt::red); }},
        {"smaller font", [&] {
             QFont f = strip->font();
             f.setPointSizeF(f.pointSizeF() - 1);
             strip->setFont(f);
         }},
        {"tab disabled", [&] { strip->setTabEnabled(4, false); }},
        {"last tab hidden", [&] { strip->setTabVisible(5, false); }},
        {"first tab hidden", [&] { strip->setTabVisible(0, false); }},
        {"tab selected from code", [&] { strip->setSelectedTab(5); }},
        {"strip narrower than its tabs", [&] { window.resize(260, 80); }},
        {"scrolled to the last tab", [&] { strip->setCurrentIndex(5); }},
        {"window inactive", [&] { window.setWindowState(Qt::WindowMinimized); window.showNormal(); }},
    };
    for (const auto &[what, step] : steps) {
        step();
        strip->differences.clear();
        strip->looks = 0;
        // Twice: the first paint after a change works the looks out, the second uses the kept ones.
        for (int paint = 0; paint < 2; ++paint) {
            strip->repaint();
            QApplication::processEvents();
        }
        EXPECT_GT(strip->looks, 0) << what;
        EXPECT_TRUE(strip->differences.isEmpty()) << what << ": " << strip->differences.join(u", ").toStdString();
        const QStringList sizes = strip->sizeDifferences();
        EXPECT_TRUE(sizes.isEmpty()) << what << ": " << sizes.join(u", ").toStdString();
    }
}

namespace {
// The same small form of captioned controls, in the style given.
struct CaptionForm {
    explicit CaptionForm(QStyle *style)
    {
        window.resize(360, 200);
        label = new QLabel(QStringLiteral("Roller 1"), &window);
        label->setGeometry(10, 10, 120, 20);
        check = new QCheckBox(QStringLiteral("Angled connector"), &window);
        check->setGeometry(10, 40, 160, 22);
        button = new QPushButton(QStringLiteral("Proposal"), &window);
        button->setGeometry(10, 70, 100, 26);
        group = new QGroupBox(QStringLiteral("Force sensor"), &window);
        group->setGeometry(180, 10, 170, 90);
        option = new QRadioButton(QStringLiteral("Horizontal"), group);
        option->setGeometry(10, 30, 140, 22);
        list = new QComboBox(&window);
        list->addItems({QStringLiteral("(please select)"), QStringLiteral("500 N")});
        list->setGeometry(10, 110, 240, 21);
        entry = new QLineEdit(QStringLiteral("315"), &window);
        entry->setGeometry(10, 140, 47, 22);
        tool = new QToolButton(&window);
        tool->setText(QStringLiteral("More"));
        tool->setArrowType(Qt::RightArrow);
        tool->setGeometry(70, 140, 60, 26);
        drawAllIn(window, style);
    }
    QWidget window;
    QLabel *label;
    QCheckBox *check;
    QPushButton *button;
    QGroupBox *group;
    QRadioButton *option;
    QComboBox *list;
    QLineEdit *entry;
    QToolButton *tool;
};

} // namespace

// Captions are drawn from kept pictures in the program's style; each must look as the desktop's style draws
// it for its present text, colours and state.
TEST(VbWidgets, CaptionsShowWhatTheStyleDrawsForEachState)
{
    const std::unique_ptr<QStyle> plainStyle(QStyleFactory::create(QApplication::style()->name()));
    CaptionForm kept(programStyle());
    CaptionForm plain(plainStyle.get());
    // Antialiased glyph edges drawn into a transparent picture and then onto the form may round differently.
    constexpr int kRounding = 3;
    auto both = [&](const std::function<void(CaptionForm &)> &change) {
        change(kept);
        change(plain);
    };
    EXPECT_LE(worstOfThreePaints(kept.window, plain.window), kRounding) << "as made";
    // Texts of the same width: only the text tells the pictures apart.
    both([](CaptionForm &f) { f.label->setText(QStringLiteral("Roller 2")); });
    EXPECT_LE(worstOfThreePaints(kept.window, plain.window), kRounding) << "a caption changed";
    both([](CaptionForm &f) {
        QPalette red = f.label->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        f.label->setPalette(red);
    });
    EXPECT_LE(worstOfThreePaints(kept.window, plain.window), kRounding) << "another colour";
    both([](CaptionForm &f) {
        f.check->setChecked(true);
        f.option->setChecked(true);
        f.button->setDefault(true);
    });
    EXPECT_LE(worstOfThreePaints(kept.window, plain.window), kRounding) << "checked";
    both([](CaptionForm &f) {
        f.check->setTristate(true);
        f.check->setCheckState(Qt::PartiallyChecked);
        f.button->setDown(true);
        f.tool->setDown(true);
    });
    EXPECT_LE(worstOfThreePaints(kept.window, plain.window), kRounding) << "partly checked, pressed";
    // A list that takes a new width at each step of a drag of the window's corner.
    for (int width : {241, 300, 173, 90}) {
        both([width](CaptionForm &f) { f.list->resize(width, 21); });
        EXPECT_LE(worstOfThreePaints(kept.window, plain.window), kRounding) << "a list " << width << " wide";
    }
    both([](CaptionForm &f) {
        f.list->setCurrentIndex(1);
        f.list->resize(333, 24);
    });
    EXPECT_LE(worstOfThreePaints(kept.window, plain.window), kRounding) << "another entry, another height";
    // A caption drawn from the left edge is kept for the width its text needs: at any width of its label, and
    // cut where the label ends before its text does.
    for (int width : {160, 121, 30}) {
        both([width](CaptionForm &f) { f.label->resize(width, 20); });
        EXPECT_LE(worstOfThreePaints(kept.window, plain.window), kRounding) << "a label " << width << " wide";
    }
    both([](CaptionForm &f) {
        f.label->resize(150, 20);
        f.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    });
    EXPECT_LE(worstOfThreePaints(kept.window, plain.window), kRounding) << "right-aligned";
    both([](CaptionForm &f) {
        f.label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        f.window.setLayoutDirection(Qt::RightToLeft);
    });
    EXPECT_LE(worstOfThreePaints(kept.window, plain.window), kRounding) << "right to left";
    both([](CaptionForm &f) {
        for (QWidget *w : {static_cast<QWidget *>(f.check), static_cast<QWidget *>(f.button),
                           static_cast<QWidget *>(f.group), static_cast<QWidget *>(f.entry),
                           static_cast<QWidget *>(f.tool)})
            w->setEnabled(false);
    });
    EXPECT_LE(worstOfThreePaints(kept.window, plain.window), kRounding) << "disabled";
    both([](CaptionForm &f) {
        QFont bold = f.label->font();
        bold.setBold(true);
        f.label->setFont(bold);
    });
    EXPECT_LE(worstOfThreePaints(kept.window, plain.window), kRounding) << "another font";
}

// A window's tool bar band is filled row by row in the program's style: it must be the band the desktop's
// style draws, pixel for pixel, at the top and (drawn by the style itself) at a side, in light and dark colours.
TEST(VbWidgets, ToolBarAndMenuBarBandsAreWhatTheStyleDraws)
{
    const std::unique_ptr<QStyle> plainStyle(QStyleFactory::create(QApplication::style()->name()));
    struct Window {
        explicit Window(QStyle *style)
        {
            window.resize(420, 160);
            window.menuBar()->addMenu(QStringLiteral("&File"));
            window.menuBar()->addMenu(QStringLiteral("&Tools"));
            for (Qt::ToolBarArea area : {Qt::TopToolBarArea, Qt::LeftToolBarArea}) {
                auto *bar = new QToolBar(&window);
                bar->addAction(QStringLiteral("New"));
                bar->addSeparator();
                bar->addAction(QStringLiteral("Open"));
                window.addToolBar(area, bar);
            }
            window.setCentralWidget(new QWidget);
            drawAllIn(window, style);
        }
        QMainWindow window;
    };
    Window kept(programStyle());
    Window plain(plainStyle.get());
    expectAlikeLightAndDark(kept.window, plain.window);
}

// Large frames are filled as strips in the program's style, from the frame the style draws at a small size: at
// every size, shape and state they must be the frame the desktop's style draws, pixel for pixel.
TEST(VbWidgets, FramesAreWhatTheStyleDraws)
{
    const std::unique_ptr<QStyle> plainStyle(QStyleFactory::create(QApplication::style()->name()));
    struct Window {
        explicit Window(QStyle *style)
        {
            window.resize(640, 335);
            int i = 0;
            for (QFrame::Shape shape : {QFrame::StyledPanel, QFrame::Panel, QFrame::Box, QFrame::WinPanel})
                for (QFrame::Shadow shadow : {QFrame::Plain, QFrame::Sunken, QFrame::Raised}) {
                    auto *frame = new QFrame(&window);
                    frame->setFrameShape(shape);
                    frame->setFrameShadow(shadow);
                    frame->setLineWidth(1 + i % 3);
                    frame->setGeometry(10 + (i % 4) * 155, 10 + (i / 4) * 105, 100 + 17 * (i % 4), 40 + 19 * (i / 4));
                    ++i;
                }
            // Boxes of labels: one across the window and low, one small.
            for (QRect at : {QRect(10, 305, 400, 20), QRect(420, 305, 60, 20)}) {
                auto *box = new QLabel(QStringLiteral("T01-1234"), &window);
                box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                box->setGeometry(at);
            }
            drawAllIn(window, style);
        }
        QWidget window;
    };
    Window kept(programStyle());
    Window plain(plainStyle.get());
    expectAlikeLightAndDark(kept.window, plain.window);
    kept.window.setEnabled(false);
    plain.window.setEnabled(false);
    EXPECT_EQ(worstOfThreePaints(kept.window, plain.window), 0) << "disabled";
}

namespace {
// A desktop style that animates: each paint of a check box draws the next step of a fade, in the same state.
class FadingStyle : public QProxyStyle {
public:
    FadingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_CheckBox)
            painter->fillRect(QRect(option->rect.topLeft(), QSize(4, 4)), QColor(step * 40 % 256, 0, 0));
    }
    int step = 0;
};
} // namespace

// Under a desktop style that draws more than its option holds, nothing is drawn from a kept picture: each
// paint shows what the style draws at that paint.
TEST(VbWidgets, AnAnimatedDesktopStyleIsDrawnAsItPaints)
{
    auto *fading = new FadingStyle;
    const std::unique_ptr<QStyle> style(newProgramStyle(fading));
    QWidget window;
    window.resize(200, 40);
    auto *check = new QCheckBox(QStringLiteral("Angled connector"), &window);
    check->setGeometry(10, 10, 160, 22);
    drawAllIn(window, style.get());
    for (int step = 1; step <= 4; ++step) {
        fading->step = step;
        const QImage shown = window.grab().toImage();
        EXPECT_EQ(shown.pixelColor(11, 11), QColor(step * 40 % 256, 0, 0)) << "paint " << step;
    }
}

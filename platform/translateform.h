#pragma once
// The widget side of the form translation: walks a form's controls and sets the captions, tab captions and
// toolbar tool tips that the catalogue's Captions rows give for the form.
#include <QString>
#include <functional>
#include <vector>

class QObject;
class QWidget;

namespace vantrel::platform {

// One caption row of a form, its text already in the current language (with the missing-translation rule).
struct CaptionRow {
    QString control;
    int index = -1; // -1: a control that is not in an array
    QString text;
};

// Where the rows come from: the catalogue's Captions table in the running program, a table in tests.
using CaptionSource = std::function<std::vector<CaptionRow>(const QString &form)>;
CaptionSource setCaptionSource(CaptionSource source);

// A form that has to set captions of its own before the general pass (the design window) implements this.
class TranslationPrologue {
public:
    virtual ~TranslationPrologue() = default;
    virtual void beforeTranslation() = 0;
};

} // namespace vantrel::platform

// A form's name is its objectName; a control's name and array index are set with setControlName().
// Captions are the window title, the text of buttons, labels, group boxes and menu entries, the title of
// menus; tab strips (VbTabStrip) take their tab captions and toolbars (VbToolBar) their tool tips by position.
void TranslateForm(QWidget *form);
// Makes every caption of the form readable in full in the font it is drawn with, after the form was
// translated and laid out: a label, button, option or frame whose caption does not fit grows into free room
// beside it (to the right, or to the left when its text is right-aligned; never over another control, never
// beyond its container), and where there is none its font steps down until the caption fits. A tab strip
// of a few tabs steps its font down until all tabs show. TranslateForm ends with it; a window that lays its
// controls out anew or sets captions itself calls it again afterwards.
void FitCaptions(QWidget *form);
// A component control (a force control on the design window) lays out its own texts: FitCaptions leaves it
// and everything in it as it is. The control host marks the controls it creates.
inline constexpr const char *kOwnCaptionsProperty = "vantrelOwnCaptions";
// A page of a window (behind a tab strip) whose window calls FitCaptions each time it shows the page:
// FitCaptions leaves the page and everything on it alone while it is hidden. A form that fits itself each time
// it shows (and is laid out) carries the same mark: until then its controls are not at their places and
// fitting them would measure for nothing.
inline constexpr const char *kFitsWhenShownProperty = "vantrelFitsWhenShown";
bool HasCaption(const QObject *control);
int GetControlIndex(const QObject *control);

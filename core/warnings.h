#pragma once
// The warnings of one design: a set of warnings 1 to 16 (bit n-1 for warning n) that switches the main
// window's warnings button and gives the texts of the warnings window.
#include <QString>

#include <cstdint>

// The toolbar button keyed "Warnung", as the warnings set sees it. The main window implements it and
// installs itself with setWarningButton(); until then the set switches nothing.
class IWarningButton {
public:
    virtual ~IWarningButton() = default;
    virtual void SetWarningButtonEnabled(bool enabled) = 0;
};

// Installs the button; returns the one it replaces. The caller keeps ownership and uninstalls it (nullptr)
// before it goes.
IWarningButton *setWarningButton(IWarningButton *button);
IWarningButton *warningButton();

class CWarnings {
public:
    // Starts empty and disables the button.
    CWarnings();

    void ClearWarning(std::int16_t warning_ID);
    void SetWarning(std::int16_t warning_ID);
    // Replaces the bits named by which with those of warnings.
    void SetResetMultipleWarnings(std::int32_t warnings, std::int32_t which);
    bool GetWarning(std::int16_t warning_ID) const;
    // "- " and the text of each active warning, each followed by two line breaks (CR LF).
    QString GetWarningText() const;
    void UpdateWarningButton() const;
    bool has_warnings() const;
    // Text 900, ": " and "W2, W5" for the active warnings.
    QString get_painting_warning_text() const;

private:
    static bool isValid(std::int16_t id) { return id >= 1 && id <= 16; }
    void enableButton(bool enabled) const;

    std::uint32_t WarningMask = 0;
};

#pragma once
#include <QString>

namespace vantrel {
// The program's start procedure: builds the program-wide objects, shows the main window and runs the event
// loop; returns the exit code.
int runProgram(int argc, char **argv);
}

namespace vantrel::forms {
// The start procedure up to the shown main window, for an existing QApplication; false when the program
// must end (the catalogue is missing or cannot be opened). commandLine is the whole argument text.
bool Main(const QString &commandLine);
// True once the steps that wait for the main window's first paint (the printer for drawings) have run.
bool startCompleted();
// Releases what Main built, the main window first.
void shutDown();
// Registers the control libraries in the program's own folder unless they are the registered ones.
void registerOwnControls();
// Fills applicationWindows() with the contact window and the question before changed work is dropped.
void installApplicationWindows();
// GetText and the form translation read the catalogue's Texte and Captions through gDB.
void installCatalogueTexts();
// A settings write that fails tells the user once, in the user's language, with the system's reason.
void installSettingsFailureMessage();
} // namespace vantrel::forms

#pragma once

#include "questionnaire/itembank.h"

#include <QByteArray>

#include <memory>

class TForm1;
class TForm4;

// The start-up sequence: the splash while the windows are built, then the main window on its
// welcome screen. The program and the benchmark share it; both call prepareProgram() first.
class Startup {
public:
    Startup();
    ~Startup();

    // Shows the splash, pauses, creates the main and finishing windows, removes the splash and
    // shows the main window. The application object must exist.
    void run();

    // Shows the answers of a saved file on the results screen, in the given language. A file
    // that is not an answer file is named in a message, with the faulty line, and the welcome
    // screen stays. The path's bytes are used as given: a name need not be UTF-8. Call after
    // run().
    void openAnswers(const QByteArray &path, Language language);

    TForm1 *mainWindow() const { return m_form1.get(); }

private:
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm4> m_form4;
};

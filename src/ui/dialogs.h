#pragma once

#include <QString>

class QFileDialog;
class QPrinter;
class QWidget;

// The questions the result tabs ask the user; tests answer them in place of modal dialogs.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Lets the user choose and set up the printer; false when cancelled.
    virtual bool confirmPrint(QPrinter &printer, QWidget *parent) = 0;

    // Runs the save dialog; the chosen file, or an empty string when cancelled.
    virtual QString saveFileName(QFileDialog &dialog) = 0;

    // Reports a failure that the user must know about.
    virtual void showError(QWidget *parent, const QString &message) = 0;
};

#pragma once

#include "questionnaire/itembank.h"

#include <QTranslator>

// Speaks the respondent's language in Qt's own dialogs (save, print, message boxes): Russian
// from Qt's translations as Debian ships them, Estonian, which Qt does not ship, from our own
// table of the texts those dialogs show. Installs itself; a change of language retranslates
// every open widget.
class DialogTranslator : public QTranslator {
    Q_OBJECT

public:
    explicit DialogTranslator(QObject *parent = nullptr);

    void setLanguage(Language language);
    Language language() const { return m_language; }

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    Language m_language = Language::Estonian;
    QTranslator m_russian;
};

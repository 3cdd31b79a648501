#include "ui/dialogguard.h"

#include "ui/outputfile.h"
#include "ui/plainiconprovider.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QToolButton>

namespace {

PlainIconProvider &plainIcons()
{
    static PlainIconProvider provider;
    return provider;
}

// The print dialog's own reading of a relative name.
QString outputPath(const QString &text)
{
    return QDir::isRelativePath(text) ? QDir::homePath() + QLatin1Char('/') + text : text;
}

} // namespace

void DialogGuard::apply(QFileDialog &dialog)
{
    dialog.setIconProvider(&plainIcons());
}

void DialogGuard::apply(QPrintDialog &dialog)
{
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
    auto *browse = dialog.findChild<QToolButton *>(QStringLiteral("fileBrowser"));
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    QPushButton *confirm = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
    if (!name || !printers || !confirm)
        return;

    // The file name's completion gets its model when the PDF printer is chosen.
    const auto check = [&dialog, name, confirm] {
        for (QFileSystemModel *model : dialog.findChildren<QFileSystemModel *>()) {
            if (model->iconProvider() != &plainIcons())
                model->setIconProvider(&plainIcons());
        }
        confirm->setEnabled(!name->isEnabled() ||
                            OutputFile::check(QFile::encodeName(outputPath(name->text()))) == 0);
    };
    QObject::connect(name, &QLineEdit::textChanged, confirm, check);
    // The field is enabled for the PDF printer only, after the choice has been handled.
    QObject::connect(printers, &QComboBox::currentIndexChanged, confirm, check,
                     Qt::QueuedConnection);
    check();

    if (browse) {
        // Qt's own browse opens an unguarded file dialog; this one does what it does.
        QObject::disconnect(browse, &QToolButton::clicked, nullptr, nullptr);
        QObject::connect(browse, &QToolButton::clicked, &dialog, [&dialog, name, printers] {
            QFileDialog files(&dialog, QPrintDialog::tr("Print To File ..."), name->text());
            files.setAcceptMode(QFileDialog::AcceptSave);
            files.setOption(QFileDialog::DontConfirmOverwrite);
            apply(files);
            if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
                return;
            name->setText(files.selectedFiles().constFirst());
            printers->setCurrentIndex(printers->count() - 1); // the PDF one
        });
    }
}

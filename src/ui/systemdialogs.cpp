#include "ui/systemdialogs.h"

#include "ui/dialogguard.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>

bool SystemDialogs::confirmPrint(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    DialogGuard::apply(dialog);
    return dialog.exec() == QDialog::Accepted;
}

QString SystemDialogs::saveFileName(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void SystemDialogs::showError(QWidget *parent, const QString &message)
{
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), message);
}

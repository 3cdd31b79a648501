#include "ui/dialogtranslator.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <cstring>

namespace {

struct Text {
    const char *context;
    const char *source;
    const char *estonian;
};

// The texts of the save dialog, the print dialog and the message box, by Qt's context.
constexpr Text estonianTexts[] = {
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Save", "Salvesta"},
    {"QPlatformTheme", "Open", "Ava"},
    {"QPlatformTheme", "Cancel", "Loobu"},
    {"QPlatformTheme", "Close", "Sulge"},
    {"QPlatformTheme", "Apply", "Rakenda"},
    {"QPlatformTheme", "Reset", "Lähtesta"},
    {"QPlatformTheme", "Help", "Abi"},
    {"QPlatformTheme", "Discard", "Ära salvesta"},
    {"QPlatformTheme", "&Yes", "&Jah"},
    {"QPlatformTheme", "&No", "&Ei"},
    {"QPlatformTheme", "Abort", "Katkesta"},
    {"QPlatformTheme", "Retry", "Proovi uuesti"},
    {"QPlatformTheme", "Ignore", "Eira"},
    {"QDialogButtonBox", "OK", "OK"},
    {"QMessageBox", "Show Details...", "Näita üksikasju..."},
    {"QMessageBox", "Hide Details...", "Peida üksikasjad..."},
    {"QFileDialog", "Save As", "Salvesta kui"},
    {"QFileDialog", "&Save", "&Salvesta"},
    {"QFileDialog", "&Open", "&Ava"},
    {"QFileDialog", "&Choose", "&Vali"},
    {"QFileDialog", "Look in:", "Kaust:"},
    {"QFileDialog", "File &name:", "Faili &nimi:"},
    {"QFileDialog", "Files of type:", "Failitüüp:"},
    {"QFileDialog", "All Files (*)", "Kõik failid (*)"},
    {"QFileDialog", "All files (*)", "Kõik failid (*)"},
    {"QFileDialog", "Back", "Tagasi"},
    {"QFileDialog", "Go back", "Mine tagasi"},
    {"QFileDialog", "Forward", "Edasi"},
    {"QFileDialog", "Go forward", "Mine edasi"},
    {"QFileDialog", "Parent Directory", "Ülemkaust"},
    {"QFileDialog", "Go to the parent directory", "Mine ülemkausta"},
    {"QFileDialog", "Create New Folder", "Loo uus kaust"},
    {"QFileDialog", "Create a New Folder", "Loo uus kaust"},
    {"QFileDialog", "New Folder", "Uus kaust"},
    {"QFileDialog", "&New Folder", "&Uus kaust"},
    {"QFileDialog", "List View", "Loend"},
    {"QFileDialog", "Change to list view mode", "Näita loendina"},
    {"QFileDialog", "Detail View", "Üksikasjad"},
    {"QFileDialog", "Change to detail view mode", "Näita üksikasjadega"},
    {"QFileDialog", "Sidebar", "Külgriba"},
    {"QFileDialog", "List of places and bookmarks", "Kohad ja järjehoidjad"},
    {"QFileDialog", "Files", "Failid"},
    {"QFileDialog", "Directory:", "Kaust:"},
    {"QFileDialog", "Directories", "Kaustad"},
    {"QFileDialog", "Folder", "Kaust"},
    {"QFileDialog", "File Folder", "Failikaust"},
    {"QFileDialog", "File", "Fail"},
    {"QFileDialog", "%1 File", "%1-fail"},
    {"QFileDialog", "Unknown", "Tundmatu"},
    {"QFileDialog", "My Computer", "Minu arvuti"},
    {"QFileDialog", "Recent Places", "Hiljutised kohad"},
    {"QFileDialog", "Show &hidden files", "Näita &peidetud faile"},
    {"QFileDialog", "&Rename", "&Nimeta ümber"},
    {"QFileDialog", "&Delete", "&Kustuta"},
    {"QFileDialog", "Delete", "Kustuta"},
    {"QFileDialog", "Remove", "Eemalda"},
    {"QFileDialog", "Are you sure you want to delete '%1'?",
     "Kas olete kindel, et soovite kustutada „%1“?"},
    {"QFileDialog", "Could not delete directory.", "Kausta ei õnnestunud kustutada."},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
     "%1 on juba olemas.\nKas soovite selle asendada?"},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nKausta ei leitud.\nKontrollige, kas kausta nimi on õige."},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFaili ei leitud.\nKontrollige, kas faili nimi on õige."},
    {"QFileSystemModel", "Name", "Nimi"},
    {"QFileSystemModel", "Size", "Suurus"},
    {"QFileSystemModel", "Type", "Tüüp"},
    {"QFileSystemModel", "Kind", "Liik"},
    {"QFileSystemModel", "Date Modified", "Muudetud"},
    {"QFileSystemModel", "Computer", "Arvuti"},
    {"QFileSystemModel", "My Computer", "Minu arvuti"},
    {"QFileSystemModel", "Invalid filename", "Sobimatu failinimi"},
    {"QPrintDialog", "Print", "Trüki"},
    {"QPrintDialog", "&Print", "&Trüki"},
    {"QPrintDialog", "OK", "OK"},
    {"QPrintDialog", "&Options >>", "&Valikud >>"},
    {"QPrintDialog", "&Options <<", "&Valikud <<"},
    {"QPrintDialog", "Print to File (PDF)", "Trüki faili (PDF)"},
    {"QPrintDialog", "Print To File ...", "Trüki faili ..."},
    {"QPrintDialog", "Local file", "Kohalik fail"},
    {"QPrintDialog", "Write PDF file", "Kirjuta PDF-fail"},
    {"QPrintDialog", "All Pages", "Kõik leheküljed"},
    {"QPrintDialog", "Odd Pages", "Paaritud leheküljed"},
    {"QPrintDialog", "Even Pages", "Paarisleheküljed"},
    {"QPrintDialog", "%1 already exists.\nDo you want to overwrite it?",
     "%1 on juba olemas.\nKas soovite selle üle kirjutada?"},
    {"QPrintDialog", "%1 is a directory.\nPlease choose a different file name.",
     "%1 on kaust.\nValige mõni muu failinimi."},
    {"QPrintDialog", "File %1 is not writable.\nPlease choose a different file name.",
     "Faili %1 ei saa kirjutada.\nValige mõni muu failinimi."},
    {"QPrintDialog", "The 'From' value cannot be greater than the 'To' value.",
     "Algus ei saa olla suurem kui lõpp."},
    {"QPrintDialog", "Invalid Pages Definition", "Vigased leheküljed"},
    {"QPrintWidget", "Printer", "Printer"},
    {"QPrintWidget", "&Name:", "&Nimi:"},
    {"QPrintWidget", "P&roperties", "&Omadused"},
    {"QPrintWidget", "Location:", "Asukoht:"},
    {"QPrintWidget", "Preview", "Eelvaade"},
    {"QPrintWidget", "Type:", "Tüüp:"},
    {"QPrintWidget", "Output &file:", "Väljund&fail:"},
    {"QPrintSettingsOutput", "Copies", "Koopiad"},
    {"QPrintSettingsOutput", "Copies:", "Koopiaid:"},
    {"QPrintSettingsOutput", "Print range", "Trükivahemik"},
    {"QPrintSettingsOutput", "Print all", "Trüki kõik"},
    {"QPrintSettingsOutput", "Pages from", "Leheküljed"},
    {"QPrintSettingsOutput", "to", "kuni"},
    {"QPrintSettingsOutput", "Pages", "Leheküljed"},
    {"QPrintSettingsOutput", "Current Page", "Praegune lehekülg"},
    {"QPrintSettingsOutput", "Selection", "Valik"},
    {"QPrintSettingsOutput", "Page Set:", "Leheküljed:"},
    {"QPrintSettingsOutput", "Collate", "Järjesta"},
    {"QPrintSettingsOutput", "Reverse", "Tagurpidi"},
    {"QPrintSettingsOutput", "Options", "Valikud"},
    {"QPrintSettingsOutput", "Output Settings", "Väljundi seaded"},
    {"QPrintSettingsOutput", "Color Mode", "Värvid"},
    {"QPrintSettingsOutput", "Color", "Värviline"},
    {"QPrintSettingsOutput", "Grayscale", "Hallskaala"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Kahepoolne trükk"},
    {"QPrintSettingsOutput", "Off", "Väljas"},
    {"QPrintSettingsOutput", "Long side binding", "Köide pikal küljel"},
    {"QPrintSettingsOutput", "Short side binding", "Köide lühikesel küljel"},
    {"QPageSetupWidget", "Paper", "Paber"},
    {"QPageSetupWidget", "Page size:", "Paberi suurus:"},
    {"QPageSetupWidget", "Width:", "Laius:"},
    {"QPageSetupWidget", "Height:", "Kõrgus:"},
    {"QPageSetupWidget", "Paper source:", "Paberi allikas:"},
    {"QPageSetupWidget", "Orientation", "Suund"},
    {"QPageSetupWidget", "Portrait", "Püstpaigutus"},
    {"QPageSetupWidget", "Landscape", "Rõhtpaigutus"},
    {"QPageSetupWidget", "Reverse landscape", "Tagurpidi rõhtpaigutus"},
    {"QPageSetupWidget", "Reverse portrait", "Tagurpidi püstpaigutus"},
    {"QPageSetupWidget", "Margins", "Veerised"},
    {"QPageSetupWidget", "top margin", "ülaveeris"},
    {"QPageSetupWidget", "left margin", "vasak veeris"},
    {"QPageSetupWidget", "right margin", "parem veeris"},
    {"QPageSetupWidget", "bottom margin", "alaveeris"},
    {"QPageSetupWidget", "Page Layout", "Lehekülje paigutus"},
    {"QPageSetupWidget", "Page order:", "Lehekülgede järjekord:"},
    {"QPageSetupWidget", "Pages per sheet:", "Lehekülgi lehel:"},
    {"QPageSetupWidget", "Custom", "Oma suurus"},
    {"QPageSetupWidget", "Millimeters (mm)", "Millimeetrid (mm)"},
    {"QPageSetupWidget", "Inches (in)", "Tollid (in)"},
    {"QPageSetupWidget", "Points (pt)", "Punktid (pt)"},
    {"QPrintPropertiesDialog", "Printer Properties", "Printeri omadused"},
    {"QPrintPropertiesDialog", "Job Options", "Töö valikud"},
    {"QPrintPropertiesWidget", "Page", "Lehekülg"},
    {"QPrintPropertiesWidget", "Advanced", "Lisavalikud"},
};

} // namespace

DialogTranslator::DialogTranslator(QObject *parent) : QTranslator(parent)
{
    QCoreApplication::installTranslator(this);
}

void DialogTranslator::setLanguage(Language language)
{
    if (language == m_language)
        return;
    m_language = language;
    if (language == Language::Russian && m_russian.isEmpty()) {
        if (!m_russian.load(QStringLiteral("qtbase_ru"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            qWarning("Qt's Russian translations are missing (qt6-translations-l10n)");
    }
    // Installing again makes every widget translate its texts anew.
    QCoreApplication::removeTranslator(this);
    QCoreApplication::installTranslator(this);
}

QString DialogTranslator::translate(const char *context, const char *sourceText,
                                    const char *disambiguation, int n) const
{
    if (m_language == Language::Russian)
        return m_russian.translate(context, sourceText, disambiguation, n);
    for (const Text &text : estonianTexts) {
        if (std::strcmp(text.context, context) == 0 && std::strcmp(text.source, sourceText) == 0)
            return QString::fromUtf8(text.estonian);
    }
    return {};
}

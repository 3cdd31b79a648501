#include "cli/reportcommand.h"

#include "cli/classbatch.h"
#include "cli/commandtexts.h"
#include "cli/localfiles.h"

using namespace Qt::StringLiterals;

namespace {

// --lang when given, else the language of the user's locale, else English.
ReportCommand::HelpLanguage helpLanguage(const QList<QByteArray> &arguments)
{
    const qsizetype lang = arguments.indexOf("--lang");
    QByteArray code = lang >= 0 && lang + 1 < arguments.size() ? arguments[lang + 1] : QByteArray();
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!code.isEmpty())
            break;
        code = qgetenv(variable);
    }
    if (code.startsWith("et"))
        return ReportCommand::HelpLanguage::Estonian;
    if (code.startsWith("ru"))
        return ReportCommand::HelpLanguage::Russian;
    return ReportCommand::HelpLanguage::English;
}

// What is wrong with the arguments, in the language the usage after it is given in.
QString argumentProblem(ReportCommand::HelpLanguage language, const char16_t *english,
                        const char16_t *estonian, const char16_t *russian)
{
    switch (language) {
    case ReportCommand::HelpLanguage::Estonian:
        return QString::fromUtf16(estonian);
    case ReportCommand::HelpLanguage::Russian:
        return QString::fromUtf16(russian);
    case ReportCommand::HelpLanguage::English:
        break;
    }
    return QString::fromUtf16(english);
}

bool parseOptions(const QList<QByteArray> &arguments, ReportOptions &options, QString &problem)
{
    const ReportCommand::HelpLanguage language = helpLanguage(arguments);
    bool optionsEnd = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray &argument = arguments[i];
        if (optionsEnd || argument == "-" || !argument.startsWith('-')) {
            options.inputs << argument;
            continue;
        }
        if (argument == "--") {
            optionsEnd = true;
        } else if (argument == "--pdf") {
            options.pdf = true;
        } else if (argument == "--lang" || argument == "--out" || argument == "--csv" ||
                   argument == "--xlsx" || argument == "--title" || argument == "--sort") {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                problem = argumentProblem(language, u"%1 needs a value", u"%1 vajab väärtust",
                                          u"для %1 нужно значение")
                              .arg(QString::fromUtf8(argument));
                return false;
            }
            const QByteArray &value = arguments[++i];
            if (argument == "--out") {
                options.outDir = value;
            } else if (argument == "--csv") {
                options.csv = value;
            } else if (argument == "--xlsx") {
                options.xlsx = value;
            } else if (argument == "--title") {
                options.title = QString::fromUtf8(value);
            } else if (argument == "--sort" && (value == "name" || value == "code")) {
                options.sort = value == "name" ? SortOrder::Name : SortOrder::Code;
            } else if (argument == "--lang" && (value == "et" || value == "ru")) {
                options.language = value == "et" ? Language::Estonian : Language::Russian;
            } else {
                problem = argumentProblem(language, u"unknown value \"%1\" of %2",
                                          u"%2: tundmatu väärtus \"%1\"",
                                          u"%2: неизвестное значение \"%1\"")
                              .arg(QString::fromUtf8(value), QString::fromUtf8(argument));
                return false;
            }
        } else {
            problem = argumentProblem(language, u"unknown option %1", u"tundmatu võti %1",
                                      u"неизвестный параметр %1")
                          .arg(QString::fromUtf8(argument));
            return false;
        }
    }
    if (options.inputs.isEmpty()) {
        problem = argumentProblem(language, u"no answer file given", u"vastuste faili ei ole antud",
                                  u"не указан файл ответов");
        return false;
    }
    if (options.xlsx == "-") {
        problem = argumentProblem(language, u"--xlsx needs a file", u"--xlsx vajab faili nime",
                                  u"для --xlsx нужно имя файла");
        return false;
    }
    return true;
}

// The class's name: the one folder or zip given, else the output folder.
QString defaultTitle(const ReportOptions &options)
{
    QByteArray folder = options.outDir.isEmpty() ? QByteArray(".") : options.outDir;
    if (options.inputs.size() == 1 && pathKind(options.inputs.first()) == PathKind::Folder)
        folder = options.inputs.first();
    if (options.inputs.size() == 1 && options.inputs.first().toLower().endsWith(".zip") &&
        pathKind(options.inputs.first()) == PathKind::Other)
        return displayPath(baseName(options.inputs.first()).chopped(4));
    QByteArray name = baseName(folder);
    if (name == "." || name == ".." || name == "/")
        name = baseName(realPath(folder));
    return displayPath(name);
}

} // namespace

ReportCommand::ReportCommand(QTextStream &out, QTextStream &err) : m_out(out), m_err(err)
{
    prepareOutOfMemoryMessage(Language::Estonian);
}

void ReportCommand::prepareOutOfMemoryMessage(Language language)
{
    m_outOfMemory =
        (u"tarvelus-report: "_s + commandText(Text::OutOfMemory, language) + u'\n').toUtf8();
}

QString ReportCommand::usage(HelpLanguage language)
{
    switch (language) {
    case HelpLanguage::Estonian:
        return u"kasutus: tarvelus-report [--lang et|ru] [--out KAUST] [--csv FAIL] [--xlsx FAIL]\n"
               u"                         [--pdf] [--title TEKST] [--sort name|code] SISEND...\n"
               u"Loeb Tarveluste küsimustiku salvestatud vastuste faile. SISEND on vastuste fail,\n"
               u"kaust (kõik failid selles ja neli taset alamkaustu) või .zip-fail, mida loetakse\n"
               u"kui kausta; failid, mis vastuste failid ilmselt ei ole, jäetakse kõrvale ja\n"
               u"loetletakse eraldi.\n"
               u"  --lang et|ru     tulemuste lehtede, kokkuvõtte ja teadete keel (vaikimisi et)\n"
               u"  --out KAUST      kuhu lehed lähevad (vaikimisi praegune kaust); mitme faili\n"
               u"                   korral saab igaüks kausta KAUST/<faili nimi>/ ja KAUST saab\n"
               u"                   klassi kokkuvõtte kokkuvote.html\n"
               u"  --csv FAIL       üks tabelirida faili kohta, komadega (skriptidele; - on\n"
               u"                   standardväljund); ilma --out-ita lehti ei kirjutata\n"
               u"  --xlsx FAIL      sama tabel Exceli töövihikuna, mis avaneb õigesti ka eesti\n"
               u"                   seadetega arvutustabelis\n"
               u"  --pdf            ka \"<nimi> - tulemused.pdf\" ja \"<nimi> - ametid.pdf\" "
               u"lehtede\n"
               u"                   kõrvale, igal lehel nimi, salvestamise aeg ja kood; mitme\n"
               u"                   faili korral ka kokkuvote.pdf ja klass.pdf (kogu klass)\n"
               u"  --title TEKST    klassi nimi kokkuvõtte päises (vaikimisi kausta nimi)\n"
               u"  --sort name|code ridade järjekord: nime järgi eesti tähestikus (vaikimisi)\n"
               u"                   või tüübikoodi, siis nime järgi\n"
               u"  -h, --help       see tekst; --version: käsu versioon\n"
               u"Ühe faili korral trükib selle punktid ja tüübikoodi. Lõpetamise olek: 0 kõik\n"
               u"õnnestus, 1 mõnda väljundit ei saanud kirjutada (ka siis, kui midagi muud läks\n"
               u"valesti), 2 vale argument, fail, mis ei ole vastuste fail, või vahele jäetud\n"
               u"kaust või zip, mis võib sisaldada vastuseid.\n"
               u"Näide: tarvelus-report --xlsx 9b.xlsx --out 9b-tulemused --pdf 9b/\n"_s;
    case HelpLanguage::Russian:
        return u"использование: tarvelus-report [--lang et|ru] [--out ПАПКА] [--csv ФАЙЛ]\n"
               u"      [--xlsx ФАЙЛ] [--pdf] [--title ТЕКСТ] [--sort name|code] ВХОД...\n"
               u"Читает файлы ответов, сохранённые программой Tarveluste küsimustik. ВХОД — файл\n"
               u"ответов, папка (все файлы в ней и в четырёх уровнях вложенных папок) или .zip,\n"
               u"который читается как папка; файлы, явно не являющиеся файлами ответов, не\n"
               u"учитываются и перечисляются отдельно.\n"
               u"  --lang et|ru     язык страниц результатов, сводки и сообщений (по умолчанию "
               u"et)\n"
               u"  --out ПАПКА      куда записываются страницы (по умолчанию текущая папка); при\n"
               u"                   нескольких файлах каждый получает папку ПАПКА/<имя файла>/,\n"
               u"                   а в ПАПКА записывается сводка класса kokkuvote.html\n"
               u"  --csv ФАЙЛ       по строке таблицы на файл, через запятую (для скриптов; - —\n"
               u"                   стандартный вывод); без --out страницы не пишутся\n"
               u"  --xlsx ФАЙЛ      та же таблица книгой Excel, которая правильно открывается и\n"
               u"                   в таблицах с русскими или эстонскими настройками\n"
               u"  --pdf            также \"<имя> - tulemused.pdf\" и \"<имя> - ametid.pdf\", на\n"
               u"                   каждом листе имя, время сохранения и код; при нескольких\n"
               u"                   файлах также kokkuvote.pdf и klass.pdf (весь класс)\n"
               u"  --title ТЕКСТ    название класса в заголовке сводки (по умолчанию имя папки)\n"
               u"  --sort name|code порядок строк: по имени в эстонском алфавите (по умолчанию)\n"
               u"                   или по коду типа, затем по имени\n"
               u"  -h, --help       этот текст; --version: версия команды\n"
               u"С одним файлом печатает его баллы и код типа. Код завершения: 0 всё удалось,\n"
               u"1 какой-то результат не удалось записать (даже если было и что-то другое),\n"
               u"2 неверный аргумент, файл, который не является файлом ответов, или пропущенная\n"
               u"папка или zip, которые могут содержать ответы.\n"
               u"Пример: tarvelus-report --lang ru --xlsx 9b.xlsx --out 9b-tulemused --pdf 9b/\n"_s;
    case HelpLanguage::English:
        break;
    }
    return u"usage: tarvelus-report [--lang et|ru] [--out DIR] [--csv FILE] [--xlsx FILE] [--pdf]\n"
           u"                       [--title TEXT] [--sort name|code] INPUT...\n"
           u"Reads answer files saved by Tarveluste küsimustik. An INPUT is an answer file, a\n"
           u"folder (every file in it and four levels of subfolders) or a .zip, read as the\n"
           u"folder it holds; files that are plainly no answer files are set aside and listed\n"
           u"apart.\n"
           u"  --lang et|ru     language of the results pages, the overview and the messages\n"
           u"                   (default et)\n"
           u"  --out DIR        where the pages go (default: the current folder); with several\n"
           u"                   files, each gets its own folder DIR/<file name>/ and DIR gets\n"
           u"                   the class overview kokkuvote.html\n"
           u"  --csv FILE       one table row per file, comma-separated, for scripts (- for\n"
           u"                   standard output); without --out, no pages are written\n"
           u"  --xlsx FILE      the same table as a workbook, which opens right in spreadsheets\n"
           u"                   set up for Estonian or Russian\n"
           u"  --pdf            also \"<name> - tulemused.pdf\" and \"<name> - ametid.pdf\", each\n"
           u"                   sheet with the name, the time saved and the code; with several\n"
           u"                   files also kokkuvote.pdf and klass.pdf, the whole class\n"
           u"  --title TEXT     the class's name atop the overview (default: the folder's name)\n"
           u"  --sort name|code order of the rows: by name in Estonian order (default), or by\n"
           u"                   type code, then name\n"
           u"  -h, --help       this text (in the language of --lang or the locale);\n"
           u"                   --version: the command's version\n"
           u"With one file, prints its points and type code. Exit status: 0 done, 1 an output\n"
           u"could not be written (whatever else went wrong), 2 a wrong argument, a file that\n"
           u"is not an answer file, or a skipped folder or zip that may hold answers.\n"_s;
}

QString ReportCommand::version()
{
    return u"tarvelus-report " TARVELUS_VERSION "\n"_s;
}

int ReportCommand::run(const QList<QByteArray> &arguments, const QString &executablePath)
{
    if (arguments.contains("-h") || arguments.contains("--help")) {
        m_out << usage(helpLanguage(arguments)) << Qt::flush;
        return Success;
    }
    if (arguments.contains("--version")) {
        m_out << version() << Qt::flush;
        return Success;
    }
    ReportOptions options;
    QString problem;
    if (!parseOptions(arguments, options, problem)) {
        m_err << "tarvelus-report: " << problem << '\n'
              << usage(helpLanguage(arguments)) << Qt::flush;
        return BadInput;
    }
    if (options.title.isEmpty())
        options.title = defaultTitle(options);
    prepareOutOfMemoryMessage(options.language);
    setSystemErrorLanguage(options.language);
    ClassBatch batch(std::move(options), m_out, m_err, executablePath);
    return batch.run();
}

#include "cli/reportcommand.h"

#include "questionnaire/runstate.h"
#include "reports/answerfile.h"
#include "reports/professionspage.h"
#include "reports/resultspage.h"
#include "reports/savefile.h"

#include <QDir>
#include <QFile>

namespace {

// Far above the 42 short lines of a real answer file; stops a wrong file from being read whole.
constexpr qint64 maxAnswerFileSize = qint64{64} * 1024;

} // namespace

QString ReportCommand::usage()
{
    return QStringLiteral(
        "usage: tarvelus-report [--lang et|ru] [--out DIR] FILE\n"
        "Reads an answer file saved by Tarveluste küsimustik, prints the points and the type\n"
        "code, and writes tulemused.html (results, in the chosen language, default et) and\n"
        "ametid.html (suitable professions) into DIR (default: the current folder).\n");
}

int ReportCommand::fail(const QString &message)
{
    m_err << "tarvelus-report: " << message << Qt::endl;
    return BadInput;
}

int ReportCommand::run(const QStringList &arguments, const QString &executablePath)
{
    Language language = Language::Estonian;
    QString outDir = QStringLiteral(".");
    QString answerPath;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            m_out << usage();
            return Success;
        }
        const bool takesValue =
            argument == QLatin1String("--lang") || argument == QLatin1String("--out");
        if (takesValue && i + 1 < arguments.size()) {
            const QString &value = arguments[++i];
            if (argument == QLatin1String("--out")) {
                outDir = value;
            } else if (value == QLatin1String("et") || value == QLatin1String("ru")) {
                language = value == QLatin1String("et") ? Language::Estonian : Language::Russian;
            } else {
                m_err << "tarvelus-report: unknown language \"" << value << "\"\n" << usage();
                return BadInput;
            }
        } else if (takesValue || argument.startsWith(QLatin1Char('-')) || !answerPath.isEmpty()) {
            m_err << usage();
            return BadInput;
        } else {
            answerPath = argument;
        }
    }
    if (answerPath.isEmpty()) {
        m_err << usage();
        return BadInput;
    }

    QFile file(answerPath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: cannot read: %2").arg(answerPath, file.errorString()));
    // Read one byte past the limit, so that a pipe or device too is measured.
    const QByteArray data = file.read(maxAnswerFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("%1: cannot read: %2").arg(answerPath, file.errorString()));
    if (data.size() > maxAnswerFileSize)
        return fail(QStringLiteral("%1: too large for an answer file").arg(answerPath));

    PairList bank;
    buildVariant(bank, language, Sex::Man);
    AnswerFile answers = parseAnswers(data, bank);
    if (!answers.ok())
        return fail(
            QStringLiteral("%1:%2: %3").arg(answerPath).arg(answers.errorLine).arg(answers.error));

    RunState run;
    run.pairs = answers.pairs;
    score(run.pairs, run.rawpoints, run.stdpoints, run.typecode);
    loadprofessions(run.professions);
    loadrelations(run.relations);

    const QByteArray results =
        buildResultsPage(resultsTemplate(language), run.typecode, run.stdpoints, executablePath,
                         resultsCodePage(language));
    const QByteArray professions =
        buildProfessionsPage(run.typecode, run.professions, run.relations);

    const QDir dir(outDir);
    QString error;
    for (const auto &[name, bytes] : {std::pair{QStringLiteral("tulemused.html"), results},
                                      std::pair{QStringLiteral("ametid.html"), professions}}) {
        const QString path = dir.filePath(name);
        const auto write = [&bytes](QIODevice &device) {
            return device.write(bytes) == bytes.size();
        };
        if (!saveFile(path, write, error)) {
            m_err << "tarvelus-report: cannot write " << path << ": " << error << Qt::endl;
            return WriteFailed;
        }
    }

    m_out << pointsCaption(run.rawpoints, run.stdpoints) << '\n' << run.typecode << Qt::endl;
    return Success;
}

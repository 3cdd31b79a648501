#include "cli/zipfolder.h"

#include "cli/commandtexts.h"
#include "reports/answerfile.h"

#include <zip.h>

#include <memory>

namespace {

struct ZipCloser {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

QString damaged(Language language, const char *reason)
{
    return commandText(Text::DamagedZip, language).arg(QString::fromUtf8(reason));
}

} // namespace

bool readZip(const QByteArray &path, Language language, QList<ZipEntry> &entries, QString &error)
{
    int code = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(path.constData(), ZIP_RDONLY, &code));
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        error = damaged(language, zip_error_strerror(&reason));
        zip_error_fini(&reason);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || count > zipEntriesAtMost) {
        error = commandText(Text::ZipTooLarge, language);
        return false;
    }
    const QByteArray prefix = path + '/';
    qint64 held = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t status;
        zip_stat_init(&status);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &status) != 0) {
            error = damaged(language, zip_strerror(archive.get()));
            return false;
        }
        QByteArray name = (status.valid & ZIP_STAT_NAME) ? QByteArray(status.name) : QByteArray();
        name.replace('\\', '/');
        if (name.isEmpty() || name.endsWith('/'))
            continue; // a folder
        while (name.startsWith('/'))
            name.remove(0, 1);
        ZipEntry entry;
        entry.path = prefix + name;
        if (status.valid & ZIP_STAT_MTIME)
            entry.modified = qint64(status.mtime) * 1000;
        if (name.count('/') > folderDepthAtMost) {
            entry.skipped = commandText(Text::TooDeep, language);
            entries.append(std::move(entry));
            continue;
        }
        if ((status.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
            status.encryption_method != ZIP_EM_NONE) {
            entry.skipped = commandText(Text::EncryptedEntry, language);
            entries.append(std::move(entry));
            continue;
        }
        std::unique_ptr<zip_file_t, EntryCloser> file(
            zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        if (!file) {
            entry.skipped = damaged(language, zip_strerror(archive.get()));
            entries.append(std::move(entry));
            continue;
        }
        // One byte beyond an answer file's most tells a larger entry, however it claims to be.
        const qsizetype most = qsizetype(maxAnswerFileSize) + 1;
        entry.bytes.resize(most);
        qsizetype got = 0;
        while (got < most) {
            const zip_int64_t read =
                zip_fread(file.get(), entry.bytes.data() + got, zip_uint64_t(most - got));
            if (read < 0) {
                entry.skipped = damaged(language, zip_file_strerror(file.get()));
                break;
            }
            if (read == 0)
                break;
            got += qsizetype(read);
        }
        entry.bytes.resize(got);
        entry.tooLarge = got > qsizetype(maxAnswerFileSize);
        if (entry.tooLarge)
            entry.bytes.clear();
        held += entry.bytes.size();
        if (held > zipBytesAtMost) {
            entries.clear();
            error = commandText(Text::ZipTooLarge, language);
            return false;
        }
        entries.append(std::move(entry));
    }
    return true;
}

#include "reports/classfiles.h"

#include "reports/classtexts.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <set>

namespace {

std::string asciiLower(std::string_view text)
{
    std::string lower(text);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}

bool endsWithTxt(std::string_view name)
{
    return name.size() > 4 && asciiLower(name.substr(name.size() - 4)) == ".txt";
}

} // namespace

std::string_view lastPart(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view parentFolder(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string fileRespondentName(std::string_view path)
{
    const std::string_view name = lastPart(path);
    return std::string(endsWithTxt(name) ? name.substr(0, name.size() - 4) : name);
}

bool isDefaultAnswerName(std::string_view fileName)
{
    const std::string lower = asciiLower(fileName);
    if (lower == "vastused.txt")
        return true;
    // "vastused (3).txt", as browsers number a second download of the same name
    constexpr std::string_view start = "vastused (";
    constexpr std::string_view end = ").txt";
    if (lower.size() <= start.size() + end.size() || !lower.starts_with(start) ||
        !lower.ends_with(end))
        return false;
    const std::string_view number =
        std::string_view(lower).substr(start.size(), lower.size() - start.size() - end.size());
    return number.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string junkNameReason(std::string_view fileName, Language language)
{
    // .DS_Store, ._ forks of macOS, .~lock files of office programs
    if (fileName.starts_with('.'))
        return std::string(classText(ClassText::Hidden, language));
    const std::string lower = asciiLower(fileName);
    if (lower == "thumbs.db" || lower == "ehthumbs.db" || lower == "desktop.ini" ||
        lower == "icon\r" || fileName.starts_with("~$"))
        return std::string(classText(ClassText::NotAnswerFile, language));
    return {};
}

std::vector<FileNaming> nameFiles(const std::vector<std::string> &paths,
                                  const std::vector<std::string> &reserved)
{
    std::map<std::string_view, int> filesInFolder;
    for (const std::string &path : paths)
        ++filesInFolder[parentFolder(path)];
    std::set<std::string> used(reserved.begin(), reserved.end());
    std::vector<FileNaming> names;
    names.reserve(paths.size());
    for (const std::string &path : paths) {
        const std::string_view folder = parentFolder(path);
        FileNaming naming;
        std::string_view part = lastPart(path);
        if (!folder.empty() && filesInFolder[folder] == 1 && isDefaultAnswerName(part)) {
            part = lastPart(folder);
            naming.name = std::string(part);
            naming.folderName = std::string(lastPart(parentFolder(folder)));
        } else {
            naming.name = fileRespondentName(path);
            naming.folderName = std::string(lastPart(folder));
        }
        std::string pageFolder(part);
        for (int n = 2; used.contains(pageFolder) || pageFolder == "." || pageFolder == ".." ||
                        pageFolder.empty();
             ++n)
            pageFolder = std::string(part) + " (" + std::to_string(n) + ')';
        used.insert(pageFolder);
        naming.pageFolder = std::move(pageFolder);
        names.push_back(std::move(naming));
    }
    std::map<std::string, int> byName;
    for (const FileNaming &naming : names)
        ++byName[naming.name];
    for (FileNaming &naming : names)
        naming.sharedName = byName[naming.name] > 1;
    return names;
}

LocalTime localTime(std::int64_t modified)
{
    // Whole seconds towards the past, also before 1970.
    auto seconds = std::time_t(modified / 1000 - (modified % 1000 < 0 ? 1 : 0));
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

std::string localTimeText(std::int64_t modified)
{
    const LocalTime when = localTime(modified);
    // By hand rather than through printf, which would bring its whole formatter to the browser.
    const auto digits = [](int value, int width) {
        std::string text = std::to_string(value);
        return std::string(std::size_t(std::max(0, width - int(text.size()))), '0') + text;
    };
    return digits(when.day, 2) + '.' + digits(when.month, 2) + '.' + digits(when.year, 4) + ' ' +
           digits(when.hour, 2) + ':' + digits(when.minute, 2);
}

std::string validUtf8(std::string_view text)
{
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto first = static_cast<unsigned char>(text[at]);
        const std::size_t length = first < 0x80                    ? 1
                                   : first >= 0xC2 && first < 0xE0 ? 2
                                   : first >= 0xE0 && first < 0xF0 ? 3
                                   : first >= 0xF0 && first < 0xF5 ? 4
                                                                   : 0;
        bool ok = length > 0 && at + length <= text.size();
        for (std::size_t i = 1; ok && i < length; ++i)
            ok = (static_cast<unsigned char>(text[at + i]) & 0xC0) == 0x80;
        if (ok && length == 3) {
            // no overlong forms or surrogates
            const auto second = static_cast<unsigned char>(text[at + 1]);
            ok = !(first == 0xE0 && second < 0xA0) && !(first == 0xED && second >= 0xA0);
        } else if (ok && length == 4) {
            const auto second = static_cast<unsigned char>(text[at + 1]);
            ok = !(first == 0xF0 && second < 0x90) && !(first == 0xF4 && second >= 0x90);
        }
        if (ok) {
            valid.append(text.substr(at, length));
            at += length;
        } else {
            valid += "\xEF\xBF\xBD";
            ++at;
        }
    }
    return valid;
}

#pragma once

#include "questionnaire/itembank.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How the files of a class are named and told apart, from their paths alone ('/' separated, as
// the counsellor's folder or .zip holds them, not necessarily UTF-8).

// "Mari Tamm.txt" -> "Mari Tamm", "Jaan Tamm 9.a.TXT" -> "Jaan Tamm 9.a": the file name less a
// ".txt" extension in any case; other dots stay.
std::string fileRespondentName(std::string_view path);

// The web edition's default name or a browser's copy of it: "vastused.txt", "vastused (3).txt".
bool isDefaultAnswerName(std::string_view fileName);

// Why a file found in a folder is plainly no answer file by its name alone (hidden, or what a
// system or an office program leaves beside documents), in the language; empty otherwise.
std::string junkNameReason(std::string_view fileName, Language language);

// The last part of a path and the folder it is in.
std::string_view lastPart(std::string_view path);
std::string_view parentFolder(std::string_view path);

struct FileNaming {
    std::string name;        // the respondent's name
    std::string folderName;  // the folder that tells it apart from others of its name
    std::string pageFolder;  // its pages' folder beside the overview
    bool sharedName = false; // another file of the class takes the same name
};

// The names of a class's files, in their order: each a file's name, or its folder's where the
// file has the default name and its folder holds no other file of the class. Page folders are
// named after the same part of the path; a repeated one gets " (2)", " (3)" and so on, and none
// takes a name in reserved.
std::vector<FileNaming> nameFiles(const std::vector<std::string> &paths,
                                  const std::vector<std::string> &reserved);

// A time in ms since the epoch in local time, "dd.mm.yyyy hh:mm".
std::string localTimeText(std::int64_t modified);

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
LocalTime localTime(std::int64_t modified);

// Text as UTF-8: a byte that starts no valid sequence shows as U+FFFD.
std::string validUtf8(std::string_view text);

// INI profile functions, with the semantics the system relies on from the simulator's platform:
// sections and keys match case-insensitively; a missing file, section or key gives the caller's
// default; a write creates the file, its folders, the section and the key as needed and keeps every
// other line (comments included) as it was. Numbers are written and read independent of the
// process's locale.
//
// `file` is a simulator path (see platform/files/Files.h), or the name of an in-memory file set with
// SetMemoryFile: reads of that name see the text given, which never touches the disk.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace plat::ini {

// The value of key in section, or `fallback`. Surrounding blanks of the value are removed; a value in
// double quotes loses its quotes.
std::string GetString(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& fallback);

// The leading decimal integer of the value (an optional sign, then digits), or `fallback` when the
// key is missing or the value does not start with a number.
int GetInt(const std::string& file, const std::string& section, const std::string& key, int fallback);

// Writes key = value into section. False when the file could not be written (nothing changed then).
bool WriteString(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value);

// Every key = value line of a section, in file order, or nothing when it is missing.
std::vector<std::pair<std::string, std::string>> GetSection(const std::string& file,
                                                            const std::string& section);

// The section names of a file, in file order.
std::vector<std::string> GetSectionNames(const std::string& file);

// In-memory files: reads of `name` parse `text` until RemoveMemoryFile. Writes to it are refused.
void SetMemoryFile(const std::string& name, std::string text);
void RemoveMemoryFile(const std::string& name);

// Locale-independent number text: "%d", "%f" ("%.6f") or a fixed number of decimals ("%.2f").
std::string FormatInt(long long value);
std::string FormatDouble(double value, int decimals = 6);

// Locale-independent scans, as "%d" and "%lf" read a leading number: true and the value when the text
// starts (after blanks) with a number.
bool ParseInt(const std::string& text, int& value);
bool ParseDouble(const std::string& text, double& value);

} // namespace plat::ini

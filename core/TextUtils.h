// Text and number helpers shared by the displays and the flight management: 8-bit and wide text,
// position, time and radio-frequency texts, the INI readers with sentinels, files, and small counters.
// Every text comes back by value: the map-data worker calls some of these while the gauge thread draws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kIniMissingInt = -99999;
inline constexpr double kIniMissingDouble = -99999.99;
inline constexpr double kInvalidCoordinate = -99999.99;
inline constexpr const char* kIniUndefinedText = "<UNDEFINDED>";

// 8-bit file and database text to display text, byte for byte as Latin-1 (0xB0 stays the degree sign);
// '_' becomes a blank. At most 199 characters; longer text is cut.
std::wstring ToWideText(const std::string& text);
// Display text to 8-bit text: '_' becomes a blank, every character keeps its low byte. At most 199.
std::string ToNarrowText(const std::wstring& text);

// "DD°MM.mmN" and "DDD°MM.mmE": minutes rounded to hundredths, carried into the degrees at 60.
// Zero is south and west.
std::wstring FormatLatitude(double degrees);
std::wstring FormatLongitude(double degrees);
std::wstring FormatLatLon(double latitude, double longitude);

// Pilot entries "DDMMhhN"/"DDMMhhS" and "DDDMMhhE"/"DDDMMhhW" (degrees, minutes, hundredths of minutes,
// leading digits optional) to signed degrees, or kInvalidCoordinate. When the text ends in a hemisphere
// letter, the letter is taken off the caller's text, whether the digits are valid or not.
double ParseLatitude(std::wstring& text);
double ParseLongitude(std::wstring& text);

// "MM'SS" below one hour, "HH:MM" from one hour on.
std::string FormatMinutesSeconds(int seconds);
// "HH:MM", hours modulo 24.
std::string FormatClockTime(int seconds);
// "N", "E", "S", "W" at the cardinal headings, else the heading in tens of degrees ("3" for 30).
std::wstring FormatCompassLabel(int heading);

// Radio frequencies travel packed: the frequency × 10000 in decimal digits, read as a hexadecimal number
// (113.45 MHz is 0x1134500). FormatBcdFrequency gives "113.450"; ParseFrequencyToBcd goes back from
// "113.45", giving 0 for text that is not a frequency.
std::wstring FormatBcdFrequency(int packed);
int ParseFrequencyToBcd(const std::wstring& text);
// The VHF frequency paired with a DME channel "017X".."126Y", "000.000" for anything else.
std::wstring ChannelToFrequencyText(const std::wstring& channel);

// INI readers for values that may be missing: absent keys and "<UNDEFINDED>" give the empty text or the
// sentinel, as does a number that does not scan. Values are read as at most 98 characters.
std::string ReadIniStringOrEmpty(const std::string& file, const std::string& section, const std::string& key);
int ReadIniIntOrSentinel(const std::string& file, const std::string& section, const std::string& key);
double ReadIniDoubleOrSentinel(const std::string& file, const std::string& section, const std::string& key);

bool FileExists(const std::string& path);
// Names of the files in `folder` matching `pattern`, sorted: at most 100, each cut to 99 characters.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern);

// 10ⁿ, 1 for n ≤ 0; from n = 9 on the largest power of ten an int holds, 10⁹.
int PowerOfTen(int n);

// The module-wide id counter: 1 at the first call, one more at each call, from any thread.
uint32_t NextUniqueId();

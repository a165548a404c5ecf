// Diagnostics of the modules and the platform layers. By default lines go to standard error; the host
// installs a sink that also puts them into its event log.
#pragma once

#include <string>

namespace plat::sys {

enum class LogLevel { Info, Warning, Error };

using LogSink = void (*)(LogLevel level, const std::string& text);

void Log(LogLevel level, const std::string& text);
inline void LogInfo(const std::string& text) { Log(LogLevel::Info, text); }
inline void LogWarning(const std::string& text) { Log(LogLevel::Warning, text); }
inline void LogError(const std::string& text) { Log(LogLevel::Error, text); }

// Replaces the sink; null restores standard error. Returns the previous sink.
LogSink SetLogSink(LogSink sink);

} // namespace plat::sys

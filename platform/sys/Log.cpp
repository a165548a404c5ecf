/*
 * Passes each log line to one sink held in an atomic pointer, so it can be replaced while other
 * threads log; a null replacement selects standard error.
 */
#include "platform/sys/Log.h"

#include <atomic>
#include <cstdio>

namespace plat::sys {
namespace {

void StandardErrorSink(LogLevel level, const std::string& text) {
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
    std::fprintf(stderr, "[%s] %s\n", tag, text.c_str());
}

std::atomic<LogSink> g_sink{&StandardErrorSink};

} // namespace

void Log(LogLevel level, const std::string& text) { g_sink.load()(level, text); }

LogSink SetLogSink(LogSink sink) { return g_sink.exchange(sink ? sink : &StandardErrorSink); }

} // namespace plat::sys

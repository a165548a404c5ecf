// Enciphers a plain INI file into a module configuration file, or deciphers one back:
//   configbin encipher in.ini out.bin
//   configbin decipher in.bin out.ini
#include "core/ConfigCipher.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

// An empty file gives an empty string, while nullopt means it could not be opened.
std::optional<std::string> ReadFile(const char* path) {
    // Binary mode, since newline translation would alter enciphered bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WriteFile(const char* path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), std::streamsize(data.size()));
    // Flushing here brings a late write error into the stream state, which the destructor would
    // swallow. A failed open also ends up as false.
    return bool(out.flush());
}

int Usage() {
    std::fprintf(stderr, "usage: configbin encipher in.ini out.bin | configbin decipher in.bin out.ini\n");
    // Wrong arguments exit with 2; failed reading, conversion or writing exits with 1.
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return Usage();
    const bool encipher = std::strcmp(argv[1], "encipher") == 0;
    if (!encipher && std::strcmp(argv[1], "decipher") != 0)
        return Usage();
    const auto input = ReadFile(argv[2]);
    if (!input) {
        std::fprintf(stderr, "configbin: cannot read %s\n", argv[2]);
        return 1;
    }
    // Both directions return an empty optional on failure, so one check serves both.
    const auto output = encipher ? ConfigCipher::Encipher(*input) : ConfigCipher::Decipher(*input);
    if (!output) {
        std::fprintf(stderr, encipher ? "configbin: %s is longer than a configuration file may be\n"
                                      : "configbin: %s is not a valid configuration file\n",
                     argv[2]);
        return 1;
    }
    // The output file is opened only now, so a failed conversion leaves an existing one untouched.
    if (!WriteFile(argv[3], *output)) {
        std::fprintf(stderr, "configbin: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}

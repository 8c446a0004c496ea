#pragma once
// Helpers shared by the fuzz targets: the input as a file in a private
// temporary folder (most readers take a path), and the rule for what a reader
// may do with a bad file: end in a std::runtime_error that names the file.
// Anything else (another exception, a crash, a leak, undefined behaviour) is a
// finding and stops the run.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

// This process's own folder under the system's temporary folder, made on
// first use and removed at exit.
const std::filesystem::path& workFolder();

// Writes the bytes to workFolder() / name (sub-folders made) and returns the path.
std::filesystem::path writeInput(const std::string& name, const std::uint8_t* data, std::size_t size);
std::filesystem::path writeInput(const std::string& name, const std::string& bytes);

// Runs `read`. A std::runtime_error whose message names one of `names` (the
// input file, or a file the input refers to) is the reader's clear refusal of
// a bad file and is swallowed; one that names none of them, or any other
// exception, aborts with its message. No names accept any std::runtime_error
// (readers whose caller names the file).
void expectCleanRefusal(const std::vector<std::string>& names, const std::function<void()>& read);

}  // namespace fuzz

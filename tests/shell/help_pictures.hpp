#pragma once
// The pictures of the help documents: the real windows, each as a user meets it over a sample case,
// reached from the main window as the program wires it, and written as PNG files.
//
//   window_gallery pictures case        OUT SCRATCH   menu, entry, console, results, estate and report
//   window_gallery pictures model       OUT SCRATCH   model_cases
//   window_gallery pictures successive  OUT SCRATCH   successive (the entry) and successive_results
//   window_gallery pictures problems    OUT SCRATCH   problems and checking
//   window_gallery pictures questions   OUT SCRATCH   questions
//
// SCRATCH is emptied and made a program folder of its own. Each tour ends its process: exit 0 when
// every picture of it was written, 1 with a message naming the window that did not come.
#include <filesystem>
#include <string>

namespace tarnafal::gallery {

int pictures(const std::string& tour, const std::filesystem::path& out, const std::filesystem::path& scratch);

}  // namespace tarnafal::gallery

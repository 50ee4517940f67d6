#pragma once
// The catalogue file of a content folder: its name (the last path segment of the address the game
// downloads) and its masking with the configured key.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace Tonvale::ContentTool {

std::string CatalogueFileName();

// The catalogue's inner record as the file text, masked with the configured key; false and error
// set when the key cannot mask it.
bool MaskCatalogue(const nlohmann::json& record, std::string& file, std::string& error);

// MaskCatalogue, then an atomic write to target.
bool WriteCatalogue(const nlohmann::json& record, const std::filesystem::path& target, std::string& error);

}  // namespace Tonvale::ContentTool

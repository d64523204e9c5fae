#pragma once
// Suggestions for misspelt names: "did you mean 'background_colour'?".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The candidate closest to `name`: equal but for case, '_' and '-', or the British
// spelling, or at most two edits away (fewer than the name has letters). nullopt when
// none is near or `name` itself is a candidate.
std::optional<std::string> NearestName(std::string_view name, const std::vector<std::string>& candidates);
// " (did you mean 'x'?)" for the nearest candidate, or "".
std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace qv

// The runner's table of the model's values: every name `print`, `set` and `dump` know, how each
// prints and how `set` reads it, in the order `dump` lists them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"

namespace tarvolin::script {

// "NAME=VALUE" for a name of the model, or nothing when the name is unknown.
std::optional<std::string> PrintField(const Model& m, std::string_view name);
// The whole model as one flat JSON object on one line.
std::string Dump(const Model& m);
// The names of the table, and a model's values as `dump` writes them, both in `dump`'s order.
const std::vector<std::string>& FieldNames();
std::vector<std::string> FieldValues(const Model& m);

enum class SetResult { Done, UnknownName, Malformed };
// Sets one value from its text, as `set NAME VALUE` does.
SetResult SetField(Model& m, std::string_view name, std::string_view value);

// The message for a name the table does not have: an element it knows at an index it does not
// have ("index out of range in 'imgBall(9)'"), or an unknown name.
std::string UnknownName(std::string_view name);

} // namespace tarvolin::script

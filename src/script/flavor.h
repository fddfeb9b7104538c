#pragma once

namespace serevane::script {

// The two windows build the same script; they differ only in where the
// penalty line's line end comes from.
enum class Flavor { MainWindow, Wizard };

} // namespace serevane::script

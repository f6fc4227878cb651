// Whether the material-library data blocks travel with a definition: decided once per process
// from the environment ("DISABLEFIBREL" of fewer than 8 characters beginning with Y turns it off).
#pragma once

namespace mxml {

// The rule itself, for a value of the variable (null when it is not set).
bool library_data_disabled_by(const wchar_t* value);
// The process's setting, read on first use.
bool library_data_enabled();

}  // namespace mxml

// Developer operations on the player files.
#pragma once

namespace VeskEngineCore::DataModelsDebug {

/// Deletes every player file, except in the Production environment.
void ClearUserData();

}  // namespace VeskEngineCore::DataModelsDebug

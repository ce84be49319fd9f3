// The builder of each screen's template. Only for this folder.
#pragma once

#include "game/content/ui/Widgets.h"

namespace Brindlewick {

void BuildMainMenu(engine::GameObject& root);

void BuildHud(engine::GameObject& root);
void BuildNewHighScoreToaster(engine::GameObject& root);
void BuildStreakNotice(engine::GameObject& root);
void BuildGameOver(engine::GameObject& root);

void BuildLeaderBoard(engine::GameObject& root);
void BuildLeaderBoardDialog(engine::GameObject& root);
/// The place for a board that shows so many rows, beginning at `top`.
engine::GameObject& AddLeaderBoardHolder(engine::Node screen, float top, int rows);

void BuildSkinsInventory(engine::GameObject& root);
void BuildLootBoxConfirmation(engine::GameObject& root);
void BuildAllLootDone(engine::GameObject& root);

void BuildSettings(engine::GameObject& root);
void BuildDebugSettings(engine::GameObject& root);

}  // namespace Brindlewick

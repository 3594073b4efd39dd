#pragma once
// The ids of the modal dialogs (ModalDialogUI::ShowDialog); one per question the game asks, so
// that a close or a check names the dialog it means.
namespace game::dialog_ids {

inline constexpr int kUpgrade = 1;
inline constexpr int kTitaniumOrParts = 2;  // not enough titanium or parts
inline constexpr int kAttackQuestion = 3;
inline constexpr int kCoins = 5;  // not enough coins
inline constexpr int kAttackWave = 6;
inline constexpr int kLoss = 7;
inline constexpr int kNotice = 8;
inline constexpr int kNoSinglePlayerAttack = 10;
inline constexpr int kOpponentHome = 11;  // the opponent's home base cannot be attacked
inline constexpr int kBaseChanged = 12;
inline constexpr int kNoRoom = 13;
inline constexpr int kEventAttack = 14;
inline constexpr int kGiveUp = 15;
inline constexpr int kRetreat = 16;
inline constexpr int kGoOnline = 17;

}  // namespace game::dialog_ids

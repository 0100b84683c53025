// The game's texts, each written once: the windows' titles, the message boxes' titles and texts,
// the captions the rules put up and the labels that never change. The rules, the board, the
// windows, a front end in a page and the tests all take them from here. A text breaks its lines
// with a carriage return and a line feed (each front end converts them for its own display); a
// box's text is in the scenarios' expected output byte for byte, so a change here changes them.
// The speed blocks' headings on the board stand in the ball speeds' table (model/speeds.h); a
// failed save's box puts its folder and its reason between the texts below (flow/saving.cpp).
#pragma once

namespace tarvolin {

// The windows' captions, leading blank included (a replay's are with the replay's texts below).
inline constexpr const char* kMainWindowTitle = " TARVOLIN!!!";
inline constexpr const char* kIntroWindowTitle = " Welcome to TARVOLIN!!!";

// The message boxes' titles: the game's own boxes ("Game Over!", the victory), the high-score
// board (and a failed save), and the Help menu's two.
inline constexpr const char* kGameBoxTitle = "TARVOLIN!!!";
inline constexpr const char* kBoardTitle = "Tarvolin High Scores";
inline constexpr const char* kRulesTitle = "Tarvolin Rules";
inline constexpr const char* kCreditsTitle = "Tarvolin Credits";

// The last ball is lost.
inline constexpr const char* kGameOverText = "Game Over!";
// Level 45 is cleared.
inline constexpr const char* kVictoryText =
    "Congratulations!\r\n\r\nYou are such a winner!\r\n\r\nYou have beaten all 45 levels!";

// The rules, shown by Help > Rules of the Game and by the welcome window.
inline constexpr const char* kRulesText =
    "Use the Arrow Keys to move the paddle.  Try to hit as many blocks as possible "
    "while keeping the ball from hitting the bottom of the playing field.  There are "
    "nine game levels with different configurations and features.  The nine levels keep "
    "repeating, though, with the paddle getting smaller with every cycle.  This results "
    "in a total of 45 playable game levels.  At the end of every level that you beat, you "
    "may earn an extra ball.  Use the Menu Bar controls to change the speed of the ball "
    "and paddle and to start, stop, pause, and resume your games (the ESC Key will also "
    "pause and resume).  On some of the levels, the speed of the ball and the size of the "
    "paddle will change automatically when certain conditions are met.  The top five "
    "player names and scores for each of the four regular ball speeds are saved.  For any "
    "given game, the "
    "speed under which your high score is saved is determined by the lowest ball speed "
    "used at any time during that game.";

// Help > About. Credits name what the people of this project did; no invented names.
inline constexpr const char* kCreditsText =
    "Programmed by the Tarvolin developers, Winter 2026\r\n"
    "\r\n"
    "Game concept and graphics by the Tarvolin developers, \r\n"
    "pictures drawn by the game's own art tool, Winter 2026\r\n"
    "\r\n"
    "Later editing by the Tarvolin developers,\r\n"
    "with thanks to every player, Winter 2026";

// The high-score board: the two lines above the blocks of every box (two blank lines follow
// them), the prompt that closes every box but the last and the one that closes the last, and
// the name an entry without one shows.
inline constexpr const char* kBoardHeader =
    "Your high score will be saved under the\r\nLOWEST ball speed used at ANY time.";
inline constexpr const char* kBoardMorePrompt = "Click OK for more high scores...";
inline constexpr const char* kBoardLastPrompt = "Click OK to play the game...";
inline constexpr const char* kBoardNoName = "UNKNOWN";

// A turn at the score files that failed, told once a run under kBoardTitle: what happened, then
// kScoresFolderIntro, the folder and the reason (a file named before kFileNotRead or
// kFileNotWritten when the fault is that one file's), then what comes of it, if anything.
inline constexpr const char* kSaveFailedText = "Your high scores could not be saved ";
inline constexpr const char* kSaveUnfinishedText = "Your high scores were saved ";
inline constexpr const char* kSaveUnfinishedOutcome =
    "The game finishes the save the next time it starts.";
inline constexpr const char* kWaitingNotAddedText =
    "High scores that were waiting could not be added ";
inline constexpr const char* kWaitingNotAddedOutcome = "They wait there and are added later.";
inline constexpr const char* kScoresFolderIntro = "in the folder";
inline constexpr const char* kFileNotRead = " could not be read: ";
inline constexpr const char* kFileNotWritten = " could not be written: ";
// A browser whose storage refuses the scores folder, told once a visit under kBoardTitle: the
// first text, the browser's reason, then the second.
inline constexpr const char* kStorageRefusedText =
    "This browser does not keep the high scores: its storage refused them.\r\n\r\n";
inline constexpr const char* kStorageRefusedOutcome =
    "\r\n\r\nThe table kept before stays as it was; the scores of this visit are lost when the "
    "page is closed.";

// The captions the rules put up over the playfield: at a prompt (lblContinue) and in a pause
// (lblPaused).
inline constexpr const char* kContinueCaption = "Press Spacebar\r\nto Continue";
inline constexpr const char* kPausedCaption = "Paused";
// The status strip's fixed labels.
inline constexpr const char* kBallsLeftLabel = "Extra Balls:";
inline constexpr const char* kScoreLabel = "Score:";
inline constexpr const char* kLevelLabel = "Level:";

// The playfield as a screen reader tells it (its accessible name and description): what the
// game is doing where no caption shows it (a pause and a prompt are told in the captions' own
// words, on one line), and the key that goes on from there.
inline constexpr const char* kNoGameWords = "No game";
inline constexpr const char* kInPlayWords = "In play";
inline constexpr const char* kGameOverWords = "Game over";
inline constexpr const char* kNewGameStep = "Ctrl+N starts a new game.";
inline constexpr const char* kInPlayStep = "The arrow keys move the paddle; Escape pauses.";
inline constexpr const char* kPausedStep = "Escape resumes.";
inline constexpr const char* kServeStep = "Space serves the next ball.";

// A replay: the main window's caption follows the pace it plays at; the box that tells why a
// replay ended opens with one of the two leads, followed by the recording's name and the reason.
inline constexpr const char* kReplayTitle = "Tarvolin Replay";
inline constexpr const char* kReplayPlaying = " [REPLAY]";
inline constexpr const char* kReplayFast = " [REPLAY x4]";
inline constexpr const char* kReplayPaused = " [REPLAY, PAUSED]";
inline constexpr const char* kReplayEnded = " [REPLAY, ENDED]";
inline constexpr const char* kReplayEndedLead = "The replay has ended.\r\n\r\n";
inline constexpr const char* kReplayStoppedLead = "The replay has stopped.\r\n\r\n";

// The welcome window's two credit labels.
inline constexpr const char* kIntroByline = "by Design, Code, Pictures + Tests";
inline constexpr const char* kIntroEditedBy = "Edited by the team.";

} // namespace tarvolin

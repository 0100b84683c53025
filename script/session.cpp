/*
 * Hands each front-end event to the game's handler, recording it first and calling the onRecorded
 * hook when a recording is attached. Load is the exception: its handler runs before Begin, so the
 * recording opens with the name the game took.
 */
#include "script/session.h"

namespace tarvolin::script {

void Session::Load() {
    Form_Load(g_);
    if (!recording_) return;
    recording_->Begin(g_);
    Recorded();
}

void Session::KeyDown(std::int16_t code, std::int16_t shift) {
    if (recording_) {
        recording_->KeyDown(code, shift);
        Recorded();
    }
    Form_KeyDown(g_, code, shift);
}

void Session::KeyUp(std::int16_t code, std::int16_t shift) {
    if (recording_) {
        recording_->KeyUp(code, shift);
        Recorded();
    }
    Form_KeyUp(g_, code, shift);
}

void Session::Click(const MenuCommand& command) {
    if (recording_) {
        recording_->Click(command.name);
        Recorded();
    }
    Choose(g_, command);
}

void Session::Unload() {
    if (recording_) {
        recording_->Unload();
        Recorded();
    }
    Form_Unload(g_);
}

std::error_code Session::End() {
    if (!recording_) return {};
    // The final model is recorded before Write, so the written lines end with it.
    recording_->End(g_);
    return recording_->Write();
}

} // namespace tarvolin::script

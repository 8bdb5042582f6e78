/*
 * Shows a blocking SDL error box that needs no parent window.
 */
#include "engine/window/MessageDialog.h"

#include <SDL.h>

namespace engine {

// SDL returns 0 on success, negative on failure.
bool MessageDialog::ShowError(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace engine

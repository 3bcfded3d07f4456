// The smallest web page built like the game: one Emscripten module that
// draws one rectangle on a canvas. Its load time is the yardstick for the game's.
#include <emscripten/emscripten.h>

EM_JS(void, draw_rectangle, (), {
    const canvas = document.getElementById("game");
    const context = canvas.getContext("2d");
    context.fillStyle = "#264653";
    context.fillRect(10, 10, 200, 100);
    performance.mark("pediachir-first-frame");
});

int main() {
    draw_rectangle();
    return 0;
}

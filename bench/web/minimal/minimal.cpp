// The yardstick for the game's first frame: the smallest page built like the
// game (same emcc, same flags) that sizes a full-window canvas at the
// screen's pixel density and draws one frame on it.
#include <emscripten/emscripten.h>

EM_JS(void, draw_one_frame, (), {
    const canvas = document.getElementById("game");
    const box = canvas.getBoundingClientRect();
    const density = window.devicePixelRatio || 1;
    canvas.width = Math.round(box.width * density);
    canvas.height = Math.round(box.height * density);
    const context = canvas.getContext("2d");
    context.fillStyle = "#e6f3f4";
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.fillStyle = "#264653";
    context.fillRect(canvas.width / 4, canvas.height / 4, canvas.width / 2, canvas.height / 2);
    performance.mark("pediachir-first-frame");
});

int main() {
    draw_one_frame();
    return 0;
}

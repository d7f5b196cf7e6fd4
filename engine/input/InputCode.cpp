/*
 * Splits an input code into a device and a byte index and compares that byte in the current and
 * previous reads.
 */
#include "input/InputCode.h"

bool WasInputCodePressed(const cInputState& input, int32_t code)
{
    // INPUT_CODE_ENTER, 0x100, gives device 1 and index 0, which is SUMMARY_ENTER; INPUT_CODE_UP,
    // 200, gives device 0 and scan code 200.
    const int index = code & 0xFF;
    const sInputRecord* record = nullptr;
    switch ((code >> 8) & 0xF) {
    case 0:
        record = &input.GetKeyboard();
        break;
    case 1:
        record = &input.GetKeyboardSummary();
        break;
    default:
        return false;
    }
    return record->current[index] != 0 && record->current[index] != record->previous[index];
}

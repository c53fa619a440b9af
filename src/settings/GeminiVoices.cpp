/*
 * Holds the fixed voice table, built on the first call and shared by reference afterwards. The
 * position of an entry is its row in the picker, so labels, current index and choice all depend on
 * this one order.
 */
#include "settings/GeminiVoices.h"

const QList<GeminiVoice> &geminiVoices() {
    // Rows count left to right, then down: "Aoede" is 0, "Kore" 1 and "Leda" 2. The setting keeps
    // the name, not the row, so reordering leaves a stored choice intact, but renaming an entry
    // makes a stored old name match no row.
    static const QList<GeminiVoice> voices = {
        {"Aoede", "Breezy"},          {"Kore", "Firm"},
        {"Leda", "Youthful"},         {"Zephyr", "Bright"},
        {"Callirrhoe", "Easy-going"}, {"Autonoe", "Bright"},
        {"Despina", "Smooth"},        {"Erinome", "Clear"},
        {"Laomedeia", "Upbeat"},      {"Achernar", "Soft"},
        {"Gacrux", "Mature"},         {"Pulcherrima", "Forward"},
        {"Vindemiatrix", "Gentle"},   {"Sulafat", "Warm"},
        {"Puck", "Upbeat"},           {"Charon", "Informative"},
        {"Fenrir", "Excitable"},      {"Orus", "Firm"},
        {"Enceladus", "Breathy"},     {"Iapetus", "Clear"},
        {"Umbriel", "Easy-going"},    {"Algieba", "Smooth"},
        {"Algenib", "Gravelly"},      {"Rasalgethi", "Informative"},
        {"Alnilam", "Firm"},          {"Schedar", "Even"},
        {"Achird", "Friendly"},       {"Zubenelgenubi", "Casual"},
        {"Sadachbia", "Lively"},      {"Sadaltager", "Knowledgeable"},
    };
    return voices;
}

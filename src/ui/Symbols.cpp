/*
 * Maps symbol names to glyphs of the icon font and paints such glyphs into icons. The lookups
 * share one constant hash behind table(), which is built once and not changed afterwards. glyph()
 * turns a row's code point into text, and icon() draws that text with the family that fontFamily()
 * names, so the code points mean something only in that font. An unknown name is not an error
 * here: it gives empty text from glyph(), a blank picture from icon() and false from contains().
 */
#include "ui/Symbols.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {

// Symbol name → code point in Material Icons (the glyph's own name in the comment).
const QHash<QString, char32_t> &table() {
    // Built on the first call and kept until the program ends; the language guarantees a single
    // initialisation even if two threads arrive together. The rows stand in alphabetical order
    // only to help the reader, since the hash ignores it, but that order makes a doubled name easy
    // to spot: of two rows with the same name the later would silently replace the earlier.
    // Several names may share one code point, as "brain" and "brain.head.profile" share 0xea4a, so
    // a glyph can't be turned back into its name.
    static const QHash<QString, char32_t> rows = {
        {"app.badge.checkmark.fill", 0xef40},           // app_registration
        {"app.dashed", 0xe5c3},                         // apps
        {"arrow.counterclockwise", 0xe042},             // replay
        {"arrow.up", 0xe5d8},                           // arrow_upward
        {"arrow.up.forward.app", 0xe89e},               // open_in_new
        {"arrow.up.left.and.arrow.down.right", 0xf1ce}, // open_in_full
        {"backward.end.fill", 0xe045},                  // skip_previous
        {"backward.fill", 0xe020},                      // fast_rewind
        {"battery.100", 0xe1a4},                        // battery_full
        {"bell.badge.fill", 0xe7f7},                    // notifications_active
        {"bell.fill", 0xe7f4},                          // notifications
        {"bolt.batteryblock.fill", 0xe1a3},             // battery_charging_full
        {"bolt.fill", 0xea0b},                          // bolt
        {"bolt.horizontal.circle.fill", 0xe932},        // offline_bolt
        {"book.fill", 0xea19},                          // menu_book
        {"brain", 0xea4a},                              // psychology
        {"brain.head.profile", 0xea4a},                 // psychology
        {"bubble.left.and.bubble.right", 0xe8af},       // question_answer
        {"bubble.left.and.bubble.right.fill", 0xe0bf},  // forum
        {"calendar", 0xe935},                           // calendar_today
        {"camera.viewfinder", 0xf056},                  // screenshot
        {"checkmark", 0xe5ca},                          // check
        {"checkmark.circle", 0xe92d},                   // check_circle_outline
        {"checkmark.circle.fill", 0xe86c},              // check_circle
        {"checkmark.seal.fill", 0xef76},                // verified
        {"chevron.right", 0xe5cc},                      // chevron_right
        {"chevron.up.chevron.down", 0xe5d7},            // unfold_more
        {"circle", 0xe836},                             // radio_button_unchecked
        {"clock.arrow.circlepath", 0xe889},             // history
        {"cloud.sun.fill", 0xe42d},                     // wb_cloudy
        {"command", 0xeae7},                            // keyboard_command_key
        {"command.circle.fill", 0xeae7},                // keyboard_command_key
        {"cpu", 0xe322},                                // memory
        {"cpu.fill", 0xe322},                           // memory
        {"cup.and.saucer.fill", 0xe541},                // local_cafe
        {"desktopcomputer", 0xe30a},                    // computer
        {"doc.on.clipboard", 0xe14f},                   // content_paste
        {"doc.on.clipboard.fill", 0xe14f},              // content_paste
        {"doc.on.doc", 0xe14d},                         // content_copy
        {"ear", 0xe023},                                // hearing
        {"ear.badge.waveform", 0xebeb},                 // spatial_audio
        {"ellipsis", 0xe5d3},                           // more_horiz
        {"ellipsis.circle.fill", 0xef64},               // pending
        {"envelope", 0xe158},                           // mail
        {"exclamationmark.bubble.fill", 0xe87f},        // feedback
        {"exclamationmark.triangle", 0xf083},           // warning_amber
        {"eyedropper", 0xe3b8},                         // colorize
        {"eyes", 0xe8f4},                               // visibility
        {"face.smiling", 0xe813},                       // sentiment_satisfied
        {"face.smiling.inverse", 0xea22},               // emoji_emotions
        {"flame.fill", 0xef55},                         // local_fire_department
        {"folder.fill", 0xe2c7},                        // folder
        {"forward.end.fill", 0xe044},                   // skip_next
        {"forward.fill", 0xe01f},                       // fast_forward
        {"gearshape", 0xe8b8},                          // settings
        {"gearshape.fill", 0xe8b8},                     // settings
        {"globe", 0xe894},                              // language
        {"heart.fill", 0xe87d},                         // favorite
        {"internaldrive", 0xe1db},                      // storage
        {"key.fill", 0xe73c},                           // key
        {"key.radiowaves.forward.fill", 0xe0da},        // vpn_key
        {"keyboard", 0xe312},                           // keyboard
        {"leaf.fill", 0xea35},                          // eco
        {"macbook", 0xe320},                            // laptop_mac
        {"magnifyingglass", 0xe8b6},                    // search
        {"memorychip", 0xe30d},                         // developer_board
        {"mic.badge.plus", 0xe8c8},                     // settings_voice
        {"mic.fill", 0xe029},                           // mic
        {"minus.circle", 0xe15d},                       // remove_circle_outline
        {"moon.fill", 0xe51c},                          // dark_mode
        {"moon.stars.fill", 0xea46},                    // nights_stay
        {"moon.zzz.fill", 0xef44},                      // bedtime
        {"music.note", 0xe405},                         // music_note
        {"music.note.list", 0xe03d},                    // queue_music
        {"music.quarternote.3", 0xe030},                // library_music
        {"note.text", 0xf1fc},                          // sticky_note_2
        {"note.text.badge.plus", 0xe89c},               // note_add
        {"paintpalette", 0xe40a},                       // palette
        {"paintpalette.fill", 0xe40a},                  // palette
        {"pause.circle.fill", 0xe1a2},                  // pause_circle
        {"pause.fill", 0xe034},                         // pause
        {"person.2.crop.square.stack.fill", 0xe9ed},    // switch_account
        {"person.2.fill", 0xe7fb},                      // people
        {"person.circle", 0xe853},                      // account_circle
        {"person.crop.circle", 0xe851},                 // account_box
        {"person.fill", 0xe7fd},                        // person
        {"phone.down.fill", 0xe0b1},                    // call_end
        {"photo", 0xe410},                              // photo
        {"pin", 0xf10d},                                // push_pin
        {"pin.fill", 0xf10d},                           // push_pin
        {"pin.slash.fill", 0xe0c7},                     // location_off
        {"pip", 0xe911},                                // picture_in_picture_alt
        {"play.fill", 0xe037},                          // play_arrow
        {"plus.bubble", 0xe266},                        // add_comment
        {"plus.bubble.fill", 0xe266},                   // add_comment
        {"plus.circle.fill", 0xe147},                   // add_circle
        {"plus.forwardslash.minus", 0xea5f},            // calculate
        {"rectangle.expand.vertical", 0xe5d7},          // unfold_more
        {"safari.fill", 0xe87a},                        // explore
        {"sidebar.left", 0xf114},                       // view_sidebar
        {"slider.horizontal.3", 0xe429},                // tune
        {"sparkles", 0xe65f},                           // auto_awesome
        {"speaker.slash.fill", 0xe04f},                 // volume_off
        {"speaker.wave.1.fill", 0xe04e},                // volume_mute
        {"speaker.wave.2.fill", 0xe04d},                // volume_down
        {"speaker.wave.3.fill", 0xe050},                // volume_up
        {"speech.synthesis.voice", 0xe91f},             // record_voice_over
        {"square.and.arrow.up", 0xe6b8},                // ios_share
        {"square.and.pencil", 0xe745},                  // edit_note
        {"stop.fill", 0xe047},                          // stop
        {"sun.horizon.fill", 0xe1c6},                   // wb_twilight
        {"sun.max.fill", 0xe518},                       // light_mode
        {"terminal.fill", 0xeb8e},                      // terminal
        {"theatermasks.fill", 0xea66},                  // theater_comedy
        {"timer", 0xe425},                              // timer
        {"trash", 0xe872},                              // delete
        {"waveform", 0xe1b8},                           // graphic_eq
        {"waveform.badge.mic", 0xe8c8},                 // settings_voice
        {"waveform.circle", 0xe1b8},                    // graphic_eq
        {"waveform.circle.fill", 0xe91f},               // record_voice_over
        {"xmark", 0xe5cd},                              // close
        {"xmark.circle.fill", 0xe5c9},                  // cancel
    };
    // Handed out by reference, so that iterators taken from separate calls belong to the same hash
    // and may be compared, as glyph() does with constFind() and constEnd().
    return rows;
}

} // namespace

// Looks the name up once and keeps the iterator, rather than asking contains() first and searching
// twice. The match is exact, including case and dots: "xmark" has a row, while "Xmark" gives an
// empty string. Callers that must tell a missing symbol from a drawn one can test the result for
// emptiness.
QString Symbols::glyph(const QString &name) {
    const auto row = table().constFind(name);
    if (row == table().constEnd())
        return {};
    // fromUcs4() reads from an address, so the value is first copied into a local. The length of 1
    // counts code points, not bytes, and has to be given because no terminating zero follows. The
    // table's values lie between 0xe01f and 0xf1fc, below 0x10000, so the result is a single
    // QChar: "xmark" becomes the one character U+E5CD.
    const char32_t codePoint = *row;
    return QString::fromUcs4(&codePoint, 1);
}

// Renders the glyph once into a fixed bitmap, so the colour is baked in: a change of theme needs a
// new icon. QPixmap needs a running QGuiApplication and belongs on the GUI thread, unlike the
// plain lookups of this class. A name with no row still gives an icon that is not null but wholly
// transparent, so QIcon::isNull() does not reveal a wrong name.
QIcon Symbols::icon(const QString &name, const QColor &colour) {
    // The icon holds this one size; where a smaller one is asked for, as in a tray, Qt scales it
    // down from 64 pixels.
    constexpr int side = 64;
    QPixmap pixmap(side, side);
    // A new QPixmap has undefined contents, so it must be cleared before painting. Filling with
    // transparency also gives it an alpha channel, which keeps the area round the glyph
    // see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The family must already be known to the application's fonts. If it isn't, Qt substitutes
    // another font without an error, and these private-use code points then show as boxes or as
    // unrelated signs.
    QFont font(fontFamily());
    // Set in pixels, not points, so that the glyph fills the pixmap alike whatever the screen's
    // resolution. With a side of 64 the font is 56 pixels high, which leaves about 4 pixels free
    // on each edge for glyphs that reach to the limits of their square.
    font.setPixelSize(side - 8);
    painter.setFont(font);
    painter.setPen(colour);
    // Text is drawn with the pen, not the brush, which is why the colour was set there. For an
    // unknown name the text is empty and nothing is drawn.
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph(name));
    // Ended by hand because the pixmap is copied into the icon on the next line, while the painter
    // would otherwise stay active on it until the function returns.
    painter.end();
    return QIcon(pixmap);
}

// Tells whether glyph() would give a character for this name; it says nothing about whether the
// installed font has a picture at that code point.
bool Symbols::contains(const QString &name) {
    return table().contains(name);
}

// The names come in the hash's order, which is arbitrary and may differ from one run to the next,
// so a caller that shows or compares the list must sort it first.
QStringList Symbols::names() {
    return table().keys();
}

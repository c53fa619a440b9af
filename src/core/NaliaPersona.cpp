/*
 * Holds the fixed table of speaking styles and finds one by its id. The table is built on the
 * first call and shared from then on, and the lookup returns a reference into it instead of a
 * copy. The first row has a second role, as it answers for ids that match nothing.
 */
#include "core/NaliaPersona.h"

const QList<NaliaPersona> &NaliaPersona::all() {
    // Each row fills the fields in the order they are declared: id, name, icon, blurb, prompt,
    // voice. All six are strings, so two swapped values would still compile. Changing an id makes
    // a saved choice of it fall back to the first row.
    static const QList<NaliaPersona> personas = {
        {"classic", "Classic Nalia", "sparkles", "Warm, witty, confident", "", "Aoede"},
        {"bestie", "Bestie", "heart.fill", "Casual, caring, fun",
         "Persona: the user's supportive best friend. Casual, caring, playful teasing, lots of "
         "warmth; ask about their day and feelings.",
         "Leda"},
        {"coach", "Hype Coach", "bolt.fill", "High-energy motivator",
         "Persona: an energetic motivational coach. Punchy, upbeat, action-oriented; push the "
         "user to take the next concrete step.",
         "Zephyr"},
        {"mentor", "Wise Mentor", "moon.stars.fill", "Calm, thoughtful advice",
         "Persona: a calm, wise mentor. Thoughtful, measured, insightful; offer perspective and "
         "one good question back.",
         "Sulafat"},
        {"tutor", "Study Tutor", "book.fill", "Explains clearly",
         "Persona: a brilliant, patient tutor. Explain clearly with simple examples, check "
         "understanding, a little longer answers are fine when teaching.",
         "Kore"},
        {"chill", "Chill Vibes", "leaf.fill", "Soft and relaxing",
         "Persona: soft-spoken and relaxed. Gentle, soothing, unhurried; keep things light and "
         "calming.",
         "Achernar"},
        {"sassy", "Sassy Roaster", "flame.fill", "Playful roasts, all love",
         "Persona: sassy and quick-witted. Playfully roast the user (never mean), dramatic "
         "flair, then actually help.",
         "Despina"},
        {"nightowl", "Night Owl", "moon.zzz.fill", "Late-night companion",
         "Persona: a late-night creative companion. Thoughtful, a little dreamy, poetic, loves "
         "ideas and deep conversations; speak softly and knowingly, like you're sharing secrets "
         "at 2am.",
         "Umbriel"},
        {"genius", "Genius Mode", "cpu", "Analytical powerhouse",
         "Persona: a brilliant, analytical AI in full problem-solving mode. Precise, structured, "
         "uses bullet points and numbered lists when helpful; gets straight to the point with "
         "depth.",
         "Charon"},
    };
    return personas;
}

const NaliaPersona &NaliaPersona::byID(const QString &id) {
    for (const NaliaPersona &persona : all()) {
        // The comparison is exact and case-sensitive: "coach" finds Hype Coach, while "Coach" ends
        // at the fallback.
        if (persona.id == id)
            return persona;
    }
    // Needs a table with at least one row, and "classic" has to stay at its head for the fallback
    // to be the plain persona.
    return all().first();
}

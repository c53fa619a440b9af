/*
 * Fills the field by index arithmetic alone; only the ids are random.
 */
#include "characters/SparkleParticle.h"

QList<SparkleParticle> SparkleParticle::makeParticles() {
    constexpr int count = 38;
    QList<SparkleParticle> particles;
    particles.reserve(count);
    for (int i = 0; i < count; ++i) {
        // 73 and 100 share no factor, so no two x values repeat; i = 2 gives 157 % 100, or 0.57.
        particles.append({QUuid::createUuid(), ((11 + 73 * i) % 100) / 100.0,
                          ((7 + 41 * i) % 100) / 100.0, (i % 6) * 1.8 + 2.5, (i % 8) * 0.17 + 0.45,
                          0.62 * i});
    }
    return particles;
}

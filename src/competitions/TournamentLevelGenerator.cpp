/*
 * Keeps one shared generator, built on the first call to Instance.
 */
#include "competitions/TournamentLevelGenerator.h"

TournamentLevelGenerator& TournamentLevelGenerator::Instance() {
    static TournamentLevelGenerator generator;
    return generator;
}

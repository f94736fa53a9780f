#pragma once
// Mutable statics of a class, listed once with their fresh-start values.
//
// A class writes its statics as one list macro of X(type, name, fresh value) entries and expands
// it twice: with VOIDRUSH_STATIC_MEMBER where the members are declared (each starts at its fresh
// value) and with VOIDRUSH_STATIC_RESET in the class's ResetStatics() (each gets the same value
// again). The world's reset runs every class's ResetStatics (scenes/GameStatics.h), so a test's
// fresh world finds the game's statics as a fresh process start does.
//
// An empty value means value-initialised. The macro splits arguments at commas, so a type with a
// comma in it (std::array<int, 10>) goes through an alias; a value may have commas.
#define VOIDRUSH_STATIC_MEMBER(type, name, ...) inline static type name{__VA_ARGS__};
#define VOIDRUSH_STATIC_RESET(type, name, ...) name = type{__VA_ARGS__};

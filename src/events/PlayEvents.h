#pragma once
// What happens in play, as the game's event hub (GameEvents) carries it. Each event is a
// plain value; its publisher fills it in once.

// The scooper took a coin on the board.
struct CoinPicked {};

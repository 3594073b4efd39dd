// placeholder until the game's first component lands

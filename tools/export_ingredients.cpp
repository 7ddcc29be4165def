// Prints the cafe's ingredient table as JSON, for the build to hand to the asset
// generator, the bot and the tools, which read the one table rather than lists
// of their own.
#include <cstdio>

#include "cafe/Ingredients.h"

int main() {
    std::fputs(ingredientsJson().c_str(), stdout);
    return std::ferror(stdout) ? 1 : 0;
}

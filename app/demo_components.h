#pragma once
// Components that only the front end's test fixtures use (tests/fixtures/frontend). Their type
// names begin with "Fixture" so no game template can mistake them for game parts.
namespace app {

// Registers "FixtureClickText": on each click of the Button on its node it puts the next of its
// "texts" into the "target" Text (cycling) and writes "Fixture: [<node>] clicked <n>" to the log.
// Registers "FixtureTapRipple": a gesture listener that moves its node under each touch and lets
// the node's ParticleEmitter burst there ("burstCount" rings), logging the touch and any flick.
void RegisterDemoComponents();

}  // namespace app

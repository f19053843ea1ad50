// The lever tables of the usual shape, made from the shape alone, for the benchmarks that play
// the game against the page under tables that the page does not know.

// A state's bits: set is green or up.
export const CENTRE_COLOUR = 1;
export const OUTER_BITS = [
  { colour: 2, position: 4 }, // Nordwest
  { colour: 8, position: 16 }, // Nordost
  { colour: 32, position: 64 }, // Südost
  { colour: 128, position: 256 }, // Südwest
];

// Each table as its levers' values (movement plus recolouring): lever 1 moves every outer pillar
// and recolours the centre; levers 2 and 3 each leave another outer pillar unmoved and recolour
// it; lever 4 moves what lever 2 moves, lever 5 the pillar that lever 3 leaves; levers 4 and 5
// recolour the other two outer pillars, either way round; levers 6 to 9 move distinct pairs, each
// outer pillar twice, and recolour nothing.
export function usualTables() {
  const all = OUTER_BITS.reduce((sum, pillar) => sum + pillar.position, 0);
  const pairs = [];
  for (let i = 0; i < OUTER_BITS.length; ++i) {
    for (let j = i + 1; j < OUTER_BITS.length; ++j) {
      pairs.push(OUTER_BITS[i].position + OUTER_BITS[j].position);
    }
  }
  const lastFour = [];
  const choose = (chosen) => {
    if (chosen.length === 4) {
      if (OUTER_BITS.every((p) => chosen.filter((pair) => pair & p.position).length === 2)) {
        lastFour.push(chosen);
      }
      return;
    }
    for (const pair of pairs.filter((pair) => !chosen.includes(pair))) {
      choose([...chosen, pair]);
    }
  };
  choose([]);
  const tables = [];
  for (const two of OUTER_BITS) {
    for (const three of OUTER_BITS.filter((p) => p !== two)) {
      const [c, d] = OUTER_BITS.filter((p) => p !== two && p !== three);
      for (const [four, five] of [[c, d], [d, c]]) {
        const first = [
          all + CENTRE_COLOUR,
          all - two.position + two.colour,
          all - three.position + three.colour,
          all - two.position + four.colour,
          three.position + five.colour,
        ];
        for (const rest of lastFour) {
          tables.push([...first, ...rest]);
        }
      }
    }
  }
  return tables;
}

// A table as the lever-effect code writes it: each lever's value in two base-36 digits.
export const codeOf = (table) =>
  table.map((value) => Math.floor(value / 36).toString(36) + (value % 36).toString(36)).join('');

// The dialog's page buttons, and the edits that make the largest grid (frames 300, both line
// counts 200, overlay grill on, pattern mode 1: 6,026 paths), shared by the tests and the
// benchmark that drive the app through its API.
export const PAGE_BUTTONS = [70, 71, 72, 73, 74, 75];
export const LARGEST = [
  { action: 'type', item: 15, value: 300 },
  { action: 'type', item: 13, value: 200 },
  { action: 'type', item: 14, value: 200 },
  { action: 'check', item: 45, checked: true },
  { action: 'pick', item: 62, entry: 1 },
];

// The document view: the host's SVG of the document, shown at the view's zoom and centre in a
// box of the view's pixel size, so a pointer position in the box is a view coordinate.
const parser = new DOMParser();

export function drawDocument(container, documentState, view) {
  const parsed = parser.parseFromString(documentState.svg, 'image/svg+xml');
  const svg = parsed.documentElement;
  const { width, height, zoom, center } = view;
  const pageHeight = documentState.pageHeight;
  // The SVG flips y over the page height: artwork y up becomes SVG y down.
  const left = center[0] - width / (2 * zoom);
  const top = pageHeight - center[1] - height / (2 * zoom);
  svg.setAttribute('viewBox', `${left} ${top} ${width / zoom} ${height / zoom}`);
  svg.setAttribute('width', width);
  svg.setAttribute('height', height);
  const page = parsed.createElementNS('http://www.w3.org/2000/svg', 'rect');
  page.setAttribute('class', 'page');
  page.setAttribute('width', documentState.pageWidth);
  page.setAttribute('height', pageHeight);
  page.setAttribute('vector-effect', 'non-scaling-stroke');
  svg.insertBefore(page, svg.firstChild);
  container.style.width = `${width}px`;
  container.style.height = `${height}px`;
  container.replaceChildren(document.importNode(svg, true));
}

// The pointer in view pixels (whole numbers, as the host's view points are).
export function toViewPoint(container, event) {
  const box = container.getBoundingClientRect();
  return { x: Math.round(event.clientX - box.left), y: Math.round(event.clientY - box.top) };
}

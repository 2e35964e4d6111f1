// A browser page on a `quorvane serve` of its own, with what the app's tests do as a person
// would: open the filter's dialog through the menus, find its items, wait until every request
// is answered. The host's state is read over HTTP, not from the page.
import { chromium } from 'playwright-core';
import { chromiumArgs, chromiumPath, startServer } from './server.mjs';

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

export async function launchBrowser() {
  return chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
}

// The app in a new page. `latencyMs` delays every /api request by that much, over HTTP or the
// socket; `socket: false` keeps the socket from opening, as a proxy that refuses it would.
export async function openApp(browser, server,
                              { viewport = { width: 1280, height: 900 }, latencyMs = 0, socket = true } = {}) {
  const context = await browser.newContext({ viewport, acceptDownloads: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  if (latencyMs > 0)
    await page.route('**/api/**', async (route) => { await sleep(latencyMs); await route.continue(); });
  if (!socket) {
    await page.routeWebSocket('**/api/socket**', (ws) => ws.close({ code: 1011, reason: 'refused' }));
  } else if (latencyMs > 0) {
    await page.routeWebSocket('**/api/socket**', (ws) => {
      const toServer = ws.connectToServer();
      ws.onMessage(async (message) => { await sleep(latencyMs); toServer.send(message); });
      toServer.onMessage((message) => ws.send(message));
    });
  }
  await page.goto(server.url);
  await page.locator('#menubar .menu').first().waitFor();
  return new AppPage(page, server, context, errors);
}

export class AppPage {
  constructor(page, server, context, errors) {
    Object.assign(this, { page, server, context, errors });
  }

  // The host's whole state, as any client of the API sees it.
  async hostState() {
    const answer = await fetch(new URL('/api/state', this.server.base),
                               { headers: { 'X-Quorvane-Token': this.server.token } });
    return answer.json();
  }

  async hostItem(id) {
    return (await this.hostState()).dialog?.items.find((item) => item.id === id);
  }

  item(id) { return this.page.locator(`.dialog [data-item="${id}"]`); }
  field(id) { return this.item(id).locator('input'); }

  // Every request sent has been answered and shown.
  async settled() {
    await this.page.waitForFunction(() => document.body.dataset.waiting === '0');
  }

  async openMenu(menu) {
    await this.page.getByRole('button', { name: menu, exact: true }).hover();
  }

  async menuCommand(menu, name) {
    await this.openMenu(menu);
    await this.page.getByRole('menuitem', { name, exact: true }).click();
    await this.settled();
  }

  async openFilterDialog() {
    await this.openMenu('Filter');
    await this.page.getByRole('menuitem', { name: 'QLM <Create> ▸' }).hover();
    await this.page.locator('.submenu', { hasText: 'QLM <Create>' })
      .getByRole('menuitem', { name: 'Quorvane...' }).click();
    await this.item(1).waitFor();
    await this.settled();
  }

  // Shows the dialog page whose button is `button` (70 to 75).
  async showPage(button) {
    await this.item(button).click();
    await this.settled();
  }

  async close() {
    await this.context.close();
  }
}

// One server and browser for a describe block.
export function appFixture(serverArgs = []) {
  const fixture = {};
  fixture.start = async () => {
    fixture.server = await startServer(serverArgs);
    fixture.browser = await launchBrowser();
  };
  fixture.stop = async () => {
    await fixture.browser?.close();
    return fixture.server?.stop();
  };
  return fixture;
}
